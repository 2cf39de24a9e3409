/*
 * Times nested sections with one tree and one cursor. beginProfile moves mCurrent down into a
 * child and stamps its start time; endProfile adds the elapsed time and moves back up to the
 * parent. Reaching mRoot ends a frame: processFrameStats folds the frame's times into each
 * history, then displayResults shows the tree and advances mCurrentFrame, which makes beginProfile
 * clear old frame records. Begin and end calls must therefore pair up and nest. Requested enabling
 * waits for endProfile, so the first end after setEnabled(true) only switches measuring on.
 */
#include "ZorvaneBase/Util/QorProfiler.h"

#include "ZorvaneBase/Util/internal/QorListenerWalk.h"
#include "ZorvaneBase/Util/QorLogManager.h"
#include "ZorvaneBase/Util/QorStringConverter.h"
#include "ZorvaneBase/Util/QorTimer.h"

#include <utility>
#include <vector>

namespace qor
{

template <>
Profiler* Singleton<Profiler>::msSingleton = nullptr;

namespace
{

// Visits every instance below top depth first, each before its own children, children in name
// order; visit returns whether to go on into the instance's children. The walk keeps its path
// on the heap, so trees of any depth are walked in constant stack.
template <class Instance, class Visit>
void walkBelow(Instance& top, Visit visit)
{
    using Position = decltype(top.children.begin());
    std::vector<std::pair<Position, Position>> path;  // the unvisited children of each level
    path.emplace_back(top.children.begin(), top.children.end());
    while (!path.empty())
    {
        std::pair<Position, Position>& level = path.back();
        if (level.first == level.second)
        {
            path.pop_back();
            continue;
        }
        // The position moves on before anything is pushed: emplace_back may reallocate path and
        // leave level dangling.
        Instance& instance = *(level.first++)->second;
        if (visit(instance) && !instance.children.empty())
            path.emplace_back(instance.children.begin(), instance.children.end());
    }
}

// Whether some instance below parent named name passes test.
template <class Test>
bool findInstance(const ProfileInstance& parent, const std::string& name, Test test)
{
    bool found = false;
    walkBelow(parent, [&](const ProfileInstance& instance) {
        // Returning false only keeps the walk from descending; remaining siblings are still
        // visited, so the leading found stops them from overwriting a hit.
        found = found || (instance.name == name && test(instance.history));
        return !found;
    });
    return found;
}

std::string fraction(double value)
{
    return StringConverter::toString(value, 6, 0, ' ', 0);
}

// The report line of one instance: indented one tab per level.
std::string reportLine(const ProfileInstance& instance)
{
    const ProfileInstance::ProfileHistory& h = instance.history;
    std::string line(instance.hierarchicalLvl, '\t');
    line += "Name ";
    line += instance.name;
    line += " | Min ";
    line += fraction(h.minFraction);
    line += " | Max ";
    line += fraction(h.maxFraction);
    line += " | Avg ";
    // totalCalls counts frames with statistics, not begin/end pairs: fractions 0.2 and 0.4 in two
    // frames average 0.3, however often the section ran in each.
    line += fraction(h.totalFraction / h.totalCalls);
    return line;
}

}  // namespace

// --- ProfileInstance ---

ProfileInstance::ProfileInstance()
    : parent(nullptr), frameNumber(0), currTime(0), accum(0), hierarchicalLvl(~uint32_t(0))
{
}

// The parent must not be null. The root's level has all bits set, so adding 1 wraps to 0 for an
// outermost section. The new node is not entered in the parent's children; beginProfile does that
// through its map slot.
ProfileInstance::ProfileInstance(const std::string& instanceName, ProfileInstance* parentInstance)
    : name(instanceName),
      parent(parentInstance),
      frameNumber(0),
      currTime(0),
      accum(0),
      hierarchicalLvl(parentInstance->hierarchicalLvl + 1)
{
}

// The parent's map is not touched, so whoever deletes a single node must erase its entry there
// first, as endProfile does.
ProfileInstance::~ProfileInstance()
{
    // The descendants are taken out of the tree before each is deleted, so no deletion reaches
    // further down: trees of any depth go in constant stack.
    std::vector<ProfileInstance*> doomed;
    for (auto& child : children)
        doomed.push_back(child.second);
    children.clear();
    while (!doomed.empty())
    {
        ProfileInstance* instance = doomed.back();
        doomed.pop_back();
        for (auto& child : instance->children)
            doomed.push_back(child.second);
        instance->children.clear();
        delete instance;
    }
}

// --- ProfileSessionListener ---

ProfileSessionListener::~ProfileSessionListener() = default;

void ProfileSessionListener::changeEnableState(bool) {}

void ProfileSessionListener::displayResults(const ProfileInstance&, unsigned long) {}

// --- Profiler: construction ---

Profiler::Profiler()
    : mCurrent(&mRoot),
      mLast(nullptr),
      mInitialized(false),
      mUpdateDisplayFrequency(10),
      mCurrentFrame(0),
      mTimer(nullptr),
      mTotalFrameTime(0),
      mEnabled(false),
      mNewEnableState(false),
      mProfileMask(0xFFFFFFFFu),
      mMaxTotalFrameTime(0),
      mAverageFrameTime(0.0),
      mResetExtents(false),
      mListenerPasses(0)
{
}

Profiler::~Profiler()
{
    // Runs before mRoot is destroyed, while the tree is still whole.
    if (!mRoot.children.empty())
        logResults();
}

uint32_t Profiler::now() const
{
    // Only the low 32 bits are kept, so the value wraps about every 71.6 minutes; a single
    // measured call has to be shorter than that.
    return mTimer ? static_cast<uint32_t>(mTimer->getMicroseconds()) : 0u;
}

// --- Enabling ---

void Profiler::setEnabled(bool enabled)
{
    if (mInitialized)
    {
        ListenerWalk::callEach(mListeners, mListenerPasses,
                               [](ProfileSessionListener* listener) { listener->endSession(); });
        mInitialized = false;
        // Cleared directly, so listeners hear endSession here but no changeEnableState.
        mEnabled = false;
        // Open sections are abandoned with the session: later ones start again at the root.
        mCurrent = &mRoot;
        mLast = nullptr;
    }
    else if (enabled)
    {
        ListenerWalk::callEach(mListeners, mListenerPasses,
                               [](ProfileSessionListener* listener) { listener->beginSession(); });
        mInitialized = true;
    }
    mNewEnableState = enabled;
}

void Profiler::changeEnableState()
{
    // A listener may call setEnabled during the pass. The copy gives each listener the same value,
    // while mEnabled afterwards takes the request as it then stands.
    const bool enabled = mNewEnableState;
    ListenerWalk::callEach(
        mListeners, mListenerPasses,
        [enabled](ProfileSessionListener* listener) { listener->changeEnableState(enabled); });
    mEnabled = mNewEnableState;
}

void Profiler::enableProfile(const std::string& profileName)
{
    mDisabledProfiles.erase(profileName);
}

void Profiler::disableProfile(const std::string& profileName)
{
    mDisabledProfiles.insert(profileName);
}

void Profiler::addListener(ProfileSessionListener* listener)
{
    // Duplicates are kept as separate registrations, each needing its own removeListener.
    mListeners.push_back(listener);
}

void Profiler::removeListener(ProfileSessionListener* listener)
{
    ListenerWalk::removeFirst(mListeners, mListenerPasses, listener);
}

// --- Sections ---

void Profiler::beginProfile(const std::string& profileName, uint32_t groupID)
{
    // One shared bit is enough: with mask 0x2, group 0x3 is measured and 0x4 is not. Group 0 never
    // is.
    if (!mEnabled || (groupID & mProfileMask) == 0)
        return;
    if (mDisabledProfiles.count(profileName) != 0)
        return;

    // operator[] inserts a null slot for a new name, so one lookup both finds and adds. The frame
    // record is cleared only on the first call in a new frame; further calls add up, so 100, 200
    // and 300 microseconds give frameTime 600 and calls 3.
    ProfileInstance*& slot = mCurrent->children[profileName];
    if (!slot)
        slot = new ProfileInstance(profileName, mCurrent);
    else if (slot->frameNumber != mCurrentFrame)
        slot->frame = ProfileInstance::ProfileFrame();

    ProfileInstance* instance = slot;
    instance->frameNumber = mCurrentFrame;
    mCurrent = instance;
    // Read last, so the lookup and allocation above do not count towards this section's own time.
    instance->currTime = now();
}

void Profiler::endProfile(const std::string& profileName, uint32_t groupID)
{
    if (!mEnabled)
    {
        // The section ending here was not recorded when it began, so only the request is applied.
        if (mNewEnableState)
            changeEnableState();
        return;
    }
    if (!mNewEnableState)
    {
        changeEnableState();
        mLast = nullptr;
        mCurrent = &mRoot;
        return;
    }
    if (mCurrent == &mRoot)
    {
        // No section is open: the outermost section ended last leaves the tree, and the tree
        // without it is counted and shown. With nothing to remove, nothing happens.
        if (mLast)
        {
            // The key is the instance's own name, so the entry goes before the instance. mLast is
            // a child of the root here, because mCurrent moved to its parent when it ended.
            mRoot.children.erase(mLast->name);
            delete mLast;
            mLast = nullptr;
            processFrameStats();
            displayResults();
        }
        return;
    }
    // Mirrors the test in beginProfile, so the mask must stay the same between a section's begin
    // and end.
    if ((groupID & mProfileMask) == 0)
        return;

    const uint32_t end = now();
    // The end of a disabled section whose begin was ignored must not close the one around it: with
    // "a" open and "b" disabled, ending "b" leaves "a" open. A section disabled while open still
    // ends, since its name matches.
    if (mCurrent->name != profileName && mDisabledProfiles.count(profileName) != 0)
        return;

    // Begun at 0xFFFFFF00 and ended at 0x100, a call yields 0x200, or 512 microseconds.
    const uint32_t elapsed = end - mCurrent->currTime;  // modulo 2^32: survives the timer's wrap
    if (mCurrent->parent != &mRoot)
        mCurrent->parent->accum += elapsed;
    mCurrent->frame.frameTime += elapsed;
    ++mCurrent->frame.calls;

    mLast = mCurrent;
    mCurrent = mCurrent->parent;
    if (mCurrent == &mRoot)
    {
        // Set before the statistics pass, which divides by it. displayResults comes last because
        // it advances the frame number that pass reads.
        mTotalFrameTime = elapsed;
        if (elapsed > mMaxTotalFrameTime)
            mMaxTotalFrameTime = elapsed;
        processFrameStats();
        displayResults();
    }
}

// --- Statistics ---

void Profiler::processFrameStats()
{
    // Each instance's calls of this frame start cleared; only a called instance gets statistics,
    // and only below it is the tree gone into.
    double maxFrameTime = 0.0;
    walkBelow(mRoot, [&](ProfileInstance& instance) {
        instance.history.callsThisFrame = 0;
        if (instance.frame.calls == 0)
            return false;
        processFrameStats(&instance, maxFrameTime);
        return true;
    });

    // The average follows the longest single time of the frame, halving the past's weight.
    if (mCurrentFrame != 0)
        maxFrameTime = (maxFrameTime + mAverageFrameTime) * 0.5;
    // Frame 0 has no past and is stored as it is; later, a longest time of 8000 against an average
    // of 4000 gives 6000.
    mAverageFrameTime = maxFrameTime;

    // With an average of 2000 and a maximum of 10000, the maximum drops to 2000. The flag is read
    // by the next pass, which then restarts totals and extremes.
    if (static_cast<double>(mMaxTotalFrameTime) > 4.0 * mAverageFrameTime)
    {
        mMaxTotalFrameTime = static_cast<uint32_t>(mAverageFrameTime);
        mResetExtents = true;
    }
    else
        mResetExtents = false;
}

void Profiler::processFrameStats(ProfileInstance* instance, double& maxFrameTime)
{
    const double frameTime = static_cast<double>(instance->frame.frameTime);
    const double ms = frameTime / 1000.0;
    // 4000 microseconds inside an outermost call of 16000 give 0.25 and 4.0 ms.
    const double part = frameTime / static_cast<double>(mTotalFrameTime);

    ProfileInstance::ProfileHistory& h = instance->history;
    h.currentFraction = part;
    h.currentMilliseconds = ms;
    if (mResetExtents)
    {
        h.totalFraction = part;
        h.totalMilliseconds = ms;
        h.totalCalls = 1;
    }
    else
    {
        ++h.totalCalls;
        h.totalFraction += part;
        h.totalMilliseconds += ms;
    }
    h.callsThisFrame = instance->frame.calls;
    // Milliseconds decide both extremes, and the fraction is just the one from that frame: 5 ms at
    // 0.25 followed by 4 ms at 0.5 leaves maxFraction at 0.25. The tests are independent because a
    // first time can set both.
    if (ms < h.minMilliseconds || mResetExtents)
    {
        h.minFraction = part;
        h.minMilliseconds = ms;
    }
    if (ms > h.maxMilliseconds || mResetExtents)
    {
        h.maxFraction = part;
        h.maxMilliseconds = ms;
    }
    if (frameTime > maxFrameTime)
        maxFrameTime = frameTime;
}

void Profiler::displayResults()
{
    const uint32_t every = mUpdateDisplayFrequency ? mUpdateDisplayFrequency : 1u;
    // With the default of 10, frames 0, 10 and 20 are shown.
    if (mCurrentFrame % every == 0)
    {
        // The root is never begun, so its call count would otherwise stay 0 for listeners that
        // check it.
        mRoot.frame.calls = 1;
        ListenerWalk::callEach(mListeners, mListenerPasses,
                               [this](ProfileSessionListener* listener) {
                                   listener->displayResults(mRoot, mMaxTotalFrameTime);
                               });
    }
    ++mCurrentFrame;
}

void Profiler::reset()
{
    // walkBelow does not visit the top itself.
    mRoot.history = ProfileInstance::ProfileHistory();
    walkBelow(mRoot, [](ProfileInstance& instance) {
        instance.history = ProfileInstance::ProfileHistory();
        return true;
    });
    // The running average and frame number carry on.
    mMaxTotalFrameTime = 0;
}

void Profiler::logResults()
{
    // Without a LogManager the report is dropped, which also covers a Profiler destroyed after it.
    LogManager* logs = LogManager::getSingletonPtr();
    if (!logs)
        return;
    logs->logMessage("----------------------Profiler Results----------------------", MESSAGE_NORMAL,
                     false);
    walkBelow(mRoot, [logs](const ProfileInstance& instance) {
        logs->logMessage(reportLine(instance), MESSAGE_NORMAL, false);
        return true;
    });
    logs->logMessage(std::string(60, '-'), MESSAGE_NORMAL, false);
}

bool Profiler::watchForMax(const std::string& profileName)
{
    return findInstance(mRoot, profileName, [](const ProfileInstance::ProfileHistory& h) {
        // Exact comparison works because both fields are copies of the same computed value. A
        // cleared history also passes, 0.0 against 0.0; in watchForMin it fails, 0.0 against 1.0.
        return h.currentFraction == h.maxFraction;
    });
}

bool Profiler::watchForMin(const std::string& profileName)
{
    return findInstance(mRoot, profileName, [](const ProfileInstance::ProfileHistory& h) {
        return h.currentFraction == h.minFraction;
    });
}

bool Profiler::watchForLimit(const std::string& profileName, double limit, bool greaterThan)
{
    return findInstance(mRoot, profileName, [&](const ProfileInstance::ProfileHistory& h) {
        // The limit is a fraction, not a percentage; a section at exactly 0.25 passes neither
        // direction for limit 0.25.
        return greaterThan ? h.currentFraction > limit : h.currentFraction < limit;
    });
}

// --- Profile ---

Profile::Profile(const std::string& profileName, uint32_t groupID)
    : mName(profileName), mGroupID(groupID)
{
    if (Profiler* profiler = Profiler::getSingletonPtr())
        profiler->beginProfile(mName, mGroupID);
}

Profile::~Profile()
{
    // Looked up afresh, so a Profile that outlives the Profiler ends nothing.
    if (Profiler* profiler = Profiler::getSingletonPtr())
        profiler->endProfile(mName, mGroupID);
}

}  // namespace qor
