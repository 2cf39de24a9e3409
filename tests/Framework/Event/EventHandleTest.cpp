// Observer handles: sharing one connection between copies, disconnecting through any of them,
// the automatic handle's disconnection on destruction, reconnecting, and handles that outlive
// their channel or that their channel outlives.
#include "EventTestUtil.h"

#include "ZorvaneBase/Framework/Event/AAutoEventHandle.h"
#include "ZorvaneBase/Framework/Event/AEventDispatcher.h"
#include "ZorvaneBase/Framework/Event/AEventHandle.h"

#include <memory>

using namespace Zorvane;
using zorvane_test::ChannelTest;
using zorvane_test::TestEvent;

namespace
{

using Ev = TestEvent<10>;
using Names = std::vector<std::string>;

// TearDown disconnects whatever a test leaves on Ev's channel, so plain handles may simply go out
// of scope here.
class EventHandles : public ChannelTest<Ev>
{
};

TEST_F(EventHandles, DisconnectingOneCopyStopsTheObserverForAll)
{
    // The copy, the assigned handle and the original all refer to one connection, so disconnecting
    // through the original is enough to silence "a".
    AEventHandle handle = Ev::RegisterObserver(Record("a"), 0);
    AEventHandle copy = handle;
    AEventHandle assigned;
    assigned = copy;
    Ev::RegisterObserver(Record("b"), 0);

    handle.Disconnect();
    Ev().Raise();
    EXPECT_EQ(log.Take(), Names{"b"});
    // The others hold the disconnected connection; disconnecting again changes nothing.
    copy.Disconnect();
    assigned.Disconnect();
    handle.Disconnect();
    Ev::UnregisterObserver(copy);
    Ev().Raise();
    EXPECT_EQ(log.Take(), Names{"b"});
}

TEST_F(EventHandles, EmptyHandlesDoNothing)
{
    Ev::RegisterObserver(Record("a"), 0);
    // A default-made handle refers to no connection; disconnecting, unregistering or destroying it
    // must leave the connected "a" alone.
    AEventHandle empty;
    empty.Disconnect();
    Ev::UnregisterObserver(empty);
    AAutoEventHandle emptyAuto;
    emptyAuto.Disconnect();
    {
        AAutoEventHandle dropped;
    }
    Ev().Raise();
    EXPECT_EQ(log.Take(), Names{"a"});
}

TEST_F(EventHandles, DestroyingAHandleNeverDisconnects)
{
    {
        AEventHandle handle = Ev::RegisterObserver(Record("a"), 0);
        AEventHandle copy = handle;
        // The copy still refers to the connection at this point, and it too goes at the closing
        // brace; the observer must outlast both.
        handle = AEventHandle();  // assignment lets go without disconnecting
    }
    Ev().Raise();
    EXPECT_EQ(log.Take(), Names{"a"});
}

TEST_F(EventHandles, AutoHandleDisconnectsWhenDestroyedEvenWhileCopiesRemain)
{
    AEventHandle plain = Ev::RegisterObserver(Record("a"), 0);
    auto first = std::make_unique<AAutoEventHandle>(plain);
    AAutoEventHandle second(*first);
    AAutoEventHandle third;
    third = second;
    Ev().Raise();
    EXPECT_EQ(log.Take(), Names{"a"});

    // Destroying one automatic handle disconnects at once, although two other automatic ones and
    // the plain one still exist. They do not keep the observer alive as shared owners would.
    first.reset();
    Ev().Raise();
    EXPECT_EQ(log.Take(), Names{});
    // The remaining copies are empty, and the plain handle still refers to the now
    // disconnected connection: none of this brings anything back or fails.
    second.Disconnect();
    plain.Disconnect();
}

TEST_F(EventHandles, AssigningToAnAutoHandleLeavesTheEarlierObserverConnected)
{
    struct Case
    {
        const char* how;
        bool fromAuto;
    };
    for (const Case c : {Case{"from a handle", false}, Case{"from an automatic handle", true}})
    {
        SCOPED_TRACE(c.how);
        AEventHandle firstHandle = Ev::RegisterObserver(Record("first"), 0);
        {
            AEventHandle secondHandle = Ev::RegisterObserver(Record("second"), 1);
            AAutoEventHandle source(secondHandle);
            // The hook first holds "first" and is then assigned "second". Assignment only lets go
            // of the old connection, so both observers run inside the scope, and leaving it
            // disconnects "second" alone.
            AAutoEventHandle hook(firstHandle);
            if (c.fromAuto)
                hook = source;
            else
                hook = secondHandle;
            Ev().Raise();
            EXPECT_EQ(log.Take(), (Names{"first", "second"}));
        }
        Ev().Raise();
        EXPECT_EQ(log.Take(), Names{"first"});
        // Nothing else disconnects "first" before the next case registers it again; left
        // connected, it would be logged twice there.
        firstHandle.Disconnect();
    }
}

TEST_F(EventHandles, ConnectDisconnectsTheHeldConnectionAndTakesTheNewOne)
{
    AEventHandle handle = Ev::RegisterObserver(Record("old"), 0);
    AEventHandle sharer = handle;
    // Connecting on the dispatcher directly yields the bare connection that Connect takes. The
    // handle's previous observer is disconnected by this call, unlike with an assignment.
    handle.Connect(Ev::GetDispatcher().connect(0, Record("new"), boost::signals2::at_back));
    Ev().Raise();
    EXPECT_EQ(log.Take(), Names{"new"});
    // The sharer did not follow the handle to the new connection, so "new" must survive this.
    sharer.Disconnect();  // holds the old, disconnected connection
    Ev().Raise();
    EXPECT_EQ(log.Take(), Names{"new"});
    handle.Disconnect();
    Ev().Raise();
    EXPECT_EQ(log.Take(), Names{});
}

TEST(EventHandleLifetime, LocalDispatcherKeepsObserversOfDroppedHandles)
{
    zorvane_test::CallLog log;
    // A dispatcher of the test's own, separate from the channel that Ev's Raise uses, so it is
    // called directly with the event and needs no fixture to empty it.
    AEventDispatcher<Ev> dispatcher;
    {
        AEventHandle dropped(
            dispatcher.connect(0, log.Record<Ev>("kept"), boost::signals2::at_back));
    }
    {
        // Leaving the scope removes this observer only; "kept" stays, though its handle is long
        // gone.
        AAutoEventHandle scoped(AEventHandle(dispatcher.connect(1, log.Record<Ev>("scoped"))));
        Ev e;
        dispatcher(e);
        EXPECT_EQ(log.Take(), (Names{"kept", "scoped"}));
    }
    Ev e;
    dispatcher(e);
    EXPECT_EQ(log.Take(), Names{"kept"});
}

TEST(EventHandleLifetime, HandlesOutlivingTheirDispatcherAreHarmless)
{
    zorvane_test::CallLog log;
    // All three handles are declared outside the inner scope so that the dispatcher, and its slots
    // with it, is destroyed first.
    AEventHandle handle;
    AEventHandle copy;
    auto autoHandle = std::make_unique<AAutoEventHandle>();
    {
        AEventDispatcher<Ev> dispatcher;
        handle = AEventHandle(dispatcher.connect(0, log.Record<Ev>("a")));
        copy = handle;
        *autoHandle = AEventHandle(dispatcher.connect(0, log.Record<Ev>("b")));
    }
    handle.Disconnect();
    // Connect first disconnects the connection held so far, whose channel no longer exists, and
    // then takes an empty one. Both steps must work without the dispatcher.
    copy.Connect(boost::signals2::connection());
    copy.Disconnect();
    // The automatic handle's destructor disconnects as well, here also after the channel is gone.
    autoHandle.reset();
    EXPECT_EQ(log.Take(), Names{});
}

}  // namespace
