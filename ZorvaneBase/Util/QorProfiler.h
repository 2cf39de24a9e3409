// Profiler: how long named, nested sections of the host's code take, frame after frame.
//
// The host wraps sections in Profile scope objects (or calls beginProfile and endProfile). The
// profiler keeps a tree of ProfileInstance nodes, one per section name under each parent, and
// each time an outermost section ends it turns the frame's times into statistics: fractions of
// that outermost section's time and milliseconds. Every few frames (the update display
// frequency) it hands the tree to its listeners; logResults, and the destructor, write a report
// into the default log.
//
//     Timer timer;
//     Profiler profiler;                    // the host owns the singleton
//     profiler.setTimer(&timer);
//     profiler.setEnabled(true);            // applied at the next endProfile
//     { Profile frame("frame", 1); { Profile draw("draw", 1); ... } }
//
// Enabling and disabling open and close a session at once; the enabled state itself follows at
// the next endProfile. Unguarded: use it from one thread at a time.
//
// A listener may add and remove listeners (itself included, and delete it then) while the
// profiler calls it: each call goes to every listener registered when it started, once, unless
// the listener is removed before its turn; one added meanwhile hears from the next call on.
// Trees of any depth are counted, reported and destroyed without deep recursion.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Util/QorSingleton.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qor
{

class Timer;

// One section under one parent, with its times in the current frame and its statistics.
class ZORVANEBASE_EXPORT ProfileInstance
{
public:
    using ProfileChildren = std::map<std::string, ProfileInstance*>;

    // The times of the frame named by frameNumber.
    struct ProfileFrame
    {
        uint32_t frameTime = 0;  // microseconds summed over the frame's calls
        uint32_t calls = 0;
    };

    // Statistics over the frames; fractions are of the outermost section's time (0.25 is a quarter).
    struct ProfileHistory
    {
        double currentFraction = 0.0;
        double currentMilliseconds = 0.0;
        double maxFraction = 0.0;
        double maxMilliseconds = 0.0;
        double minFraction = 1.0;
        double minMilliseconds = 100000.0;
        uint32_t callsThisFrame = 0;
        double totalFraction = 0.0;
        double totalMilliseconds = 0.0;
        uint32_t totalCalls = 0;
    };

    // The root: no name, no parent, level -1 (all bits).
    ProfileInstance();
    ProfileInstance(const std::string& name, ProfileInstance* parent);
    // Deletes the children, and theirs, however deep.
    virtual ~ProfileInstance();
    ProfileInstance(const ProfileInstance&) = delete;
    ProfileInstance& operator=(const ProfileInstance&) = delete;

    std::string name;
    ProfileInstance* parent;
    ProfileChildren children;  // owned, in byte order of their names
    ProfileFrame frame;
    uint32_t frameNumber;  // the frame whose times frame holds
    ProfileHistory history;
    uint32_t currTime;         // the timer's microseconds when the section last began
    uint32_t accum;            // summed durations of the direct children's calls, never reset
    uint32_t hierarchicalLvl;  // 0 for an outermost section
};

// A display of the profiler's results, made by the host.
class ZORVANEBASE_EXPORT ProfileSessionListener
{
public:
    // Stored for the host's display; the profiler does not read it.
    enum DisplayMode : uint32_t
    {
        DISPLAY_PERCENTAGE = 0,
        DISPLAY_MILLISECONDS = 1
    };

    ProfileSessionListener() : mDisplayMode(DISPLAY_MILLISECONDS) {}
    ProfileSessionListener(const ProfileSessionListener&) = default;
    ProfileSessionListener& operator=(const ProfileSessionListener&) = default;
    virtual ~ProfileSessionListener();

    // A profiling session starts or ends.
    virtual void beginSession() = 0;
    virtual void endSession() = 0;
    // The profiler's enabled state now changes to enabled.
    virtual void changeEnableState(bool enabled);
    // Shows the tree below root; maxTotalFrameTime in microseconds.
    virtual void displayResults(const ProfileInstance& root, unsigned long maxTotalFrameTime);

    void setDisplayMode(DisplayMode d) { mDisplayMode = d; }
    DisplayMode getDisplayMode() const { return mDisplayMode; }

protected:
    DisplayMode mDisplayMode;
};

class Profiler;
template <>
ZORVANEBASE_EXPORT Profiler* Singleton<Profiler>::msSingleton;

class ZORVANEBASE_EXPORT Profiler : public Singleton<Profiler>
{
public:
    Profiler();
    // Writes the report first when anything was profiled.
    ~Profiler();

    // Sections
    void beginProfile(const std::string& profileName, uint32_t groupID);
    // Ends the innermost open section, whatever its name, unless profileName is disabled.
    void endProfile(const std::string& profileName, uint32_t groupID);

    // GPU markers: not measured.
    void beginGPUEvent(const std::string&) {}
    void endGPUEvent(const std::string&) {}
    void markGPUEvent(const std::string&) {}

    // Enabling
    // Opens (or, while one is open, closes) a session at once; the state follows at the next
    // endProfile, except that closing a session disables at once.
    void setEnabled(bool enabled);
    // The state in force, not the requested one.
    bool getEnabled() const { return mEnabled; }

    // Sections and groups to ignore
    void enableProfile(const std::string& profileName);
    void disableProfile(const std::string& profileName);
    void setProfileGroupMask(uint32_t mask) { mProfileMask = mask; }
    uint32_t getProfileGroupMask() const { return mProfileMask; }

    // Listeners (not owned)
    void addListener(ProfileSessionListener* listener);
    // Removes the first registration; an unknown listener changes nothing.
    void removeListener(ProfileSessionListener* listener);

    // Settings
    void setTimer(Timer* t) { mTimer = t; }
    Timer* getTimer() { return mTimer; }
    // Listeners see the results every freq frames (0 counts as 1).
    void setUpdateDisplayFrequency(uint32_t freq) { mUpdateDisplayFrequency = freq; }
    uint32_t getUpdateDisplayFrequency() const { return mUpdateDisplayFrequency; }

    // Statistics
    // Clears every instance's statistics and the longest frame; frame records are kept.
    void reset();
    // Writes the report into the default log.
    void logResults();
    // Whether some instance of that name has its current fraction at its maximum, at its
    // minimum, or strictly above (below) limit.
    bool watchForMax(const std::string& profileName);
    bool watchForMin(const std::string& profileName);
    bool watchForLimit(const std::string& profileName, double limit, bool greaterThan);

    static Profiler& getSingleton() { return Singleton<Profiler>::getSingleton(); }
    static Profiler* getSingletonPtr() { return Singleton<Profiler>::getSingletonPtr(); }

protected:
    // Tells the listeners and applies the requested state.
    void changeEnableState();
    // The statistics pass over the whole tree, once per outermost section.
    void processFrameStats();
    // The statistics of one called instance; its children are left to the pass.
    void processFrameStats(ProfileInstance* instance, double& maxFrameTime);
    // Hands the tree to the listeners every mUpdateDisplayFrequency frames.
    void displayResults();

    // The timer's microseconds; 0 without a timer.
    uint32_t now() const;

    std::vector<ProfileSessionListener*> mListeners;
    ProfileInstance* mCurrent;  // innermost open section, or the root
    ProfileInstance* mLast;     // ended most recently
    ProfileInstance mRoot;
    std::set<std::string> mDisabledProfiles;
    bool mInitialized;  // a session is open
    uint32_t mUpdateDisplayFrequency;
    uint32_t mCurrentFrame;
    Timer* mTimer;
    uint32_t mTotalFrameTime;
    bool mEnabled;
    bool mNewEnableState;  // requested, applied at the next endProfile
    uint32_t mProfileMask;
    uint32_t mMaxTotalFrameTime;
    double mAverageFrameTime;
    bool mResetExtents;
    unsigned mListenerPasses;  // calls to the listeners under way (nested when one calls back)
};

// A section for the life of the object. Does nothing without a Profiler.
class ZORVANEBASE_EXPORT Profile
{
public:
    Profile(const std::string& profileName, uint32_t groupID);
    // Copies call nothing, but each one ends a section when it goes.
    Profile(const Profile&) = default;
    Profile& operator=(const Profile&) = default;
    ~Profile();

protected:
    std::string mName;
    uint32_t mGroupID;
};

}  // namespace qor
