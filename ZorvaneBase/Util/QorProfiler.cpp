#include "ZorvaneBase/Util/QorProfiler.h"

#include "ZorvaneBase/Util/QorLogManager.h"
#include "ZorvaneBase/Util/QorStringConverter.h"
#include "ZorvaneBase/Util/QorTimer.h"

#include <algorithm>

namespace qor
{

template <>
Profiler* Singleton<Profiler>::msSingleton = nullptr;

namespace
{

void resetHistory(ProfileInstance& instance)
{
    instance.history = ProfileInstance::ProfileHistory();
    for (auto& child : instance.children)
        resetHistory(*child.second);
}

// Visits the instances below parent in name order, each before its own children, until one
// named name passes test.
template <class Test>
bool findInstance(const ProfileInstance& parent, const std::string& name, Test test)
{
    for (const auto& child : parent.children)
    {
        const ProfileInstance& instance = *child.second;
        if ((instance.name == name && test(instance.history)) || findInstance(instance, name, test))
            return true;
    }
    return false;
}

// Calls f on each child of parent that was called in its frame, in name order, after clearing
// every child's calls of this frame.
template <class F>
void forEachCalledChild(ProfileInstance& parent, F f)
{
    for (auto& child : parent.children)
    {
        ProfileInstance* instance = child.second;
        instance->history.callsThisFrame = 0;
        if (instance->frame.calls > 0)
            f(instance);
    }
}

std::string fraction(double value)
{
    return StringConverter::toString(value, 6, 0, ' ', 0);
}

// The report lines of instance and, depth first, of its children.
void logInstance(LogManager& logs, const ProfileInstance& instance)
{
    const ProfileInstance::ProfileHistory& h = instance.history;
    logs.logMessage(std::string(instance.hierarchicalLvl, '\t') + "Name " + instance.name + " | Min " +
                        fraction(h.minFraction) + " | Max " + fraction(h.maxFraction) + " | Avg " +
                        fraction(h.totalFraction / h.totalCalls),
                    MESSAGE_NORMAL, false);
    for (const auto& child : instance.children)
        logInstance(logs, *child.second);
}

}  // namespace

// --- ProfileInstance ---

ProfileInstance::ProfileInstance()
    : parent(nullptr), frameNumber(0), currTime(0), accum(0), hierarchicalLvl(~uint32_t(0))
{
}

ProfileInstance::ProfileInstance(const std::string& instanceName, ProfileInstance* parentInstance)
    : name(instanceName),
      parent(parentInstance),
      frameNumber(0),
      currTime(0),
      accum(0),
      hierarchicalLvl(parentInstance->hierarchicalLvl + 1)
{
}

ProfileInstance::~ProfileInstance()
{
    for (auto& child : children)
        delete child.second;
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
      mResetExtents(false)
{
}

Profiler::~Profiler()
{
    if (!mRoot.children.empty())
        logResults();
}

uint32_t Profiler::now() const
{
    return mTimer ? static_cast<uint32_t>(mTimer->getMicroseconds()) : 0u;
}

// --- Enabling ---

void Profiler::setEnabled(bool enabled)
{
    if (mInitialized)
    {
        for (ProfileSessionListener* listener : mListeners)
            listener->endSession();
        mInitialized = false;
        mEnabled = false;
        // Open sections are abandoned with the session: later ones start again at the root.
        mCurrent = &mRoot;
        mLast = nullptr;
    }
    else if (enabled)
    {
        for (ProfileSessionListener* listener : mListeners)
            listener->beginSession();
        mInitialized = true;
    }
    mNewEnableState = enabled;
}

void Profiler::changeEnableState()
{
    for (ProfileSessionListener* listener : mListeners)
        listener->changeEnableState(mNewEnableState);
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
    mListeners.push_back(listener);
}

void Profiler::removeListener(ProfileSessionListener* listener)
{
    const auto it = std::find(mListeners.begin(), mListeners.end(), listener);
    if (it != mListeners.end())
        mListeners.erase(it);
}

// --- Sections ---

void Profiler::beginProfile(const std::string& profileName, uint32_t groupID)
{
    if (!mEnabled || (groupID & mProfileMask) == 0)
        return;
    if (mDisabledProfiles.count(profileName) != 0)
        return;

    ProfileInstance*& slot = mCurrent->children[profileName];
    if (!slot)
        slot = new ProfileInstance(profileName, mCurrent);
    else if (slot->frameNumber != mCurrentFrame)
        slot->frame = ProfileInstance::ProfileFrame();

    ProfileInstance* instance = slot;
    instance->frameNumber = mCurrentFrame;
    mCurrent = instance;
    instance->currTime = now();
}

void Profiler::endProfile(const std::string& profileName, uint32_t groupID)
{
    if (!mEnabled)
    {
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
            mRoot.children.erase(mLast->name);
            delete mLast;
            mLast = nullptr;
            processFrameStats();
            displayResults();
        }
        return;
    }
    if ((groupID & mProfileMask) == 0)
        return;

    const uint32_t end = now();
    if (mCurrent->name != profileName && mDisabledProfiles.count(profileName) != 0)
        return;

    const uint32_t elapsed = end - mCurrent->currTime;  // modulo 2^32: survives the timer's wrap
    if (mCurrent->parent != &mRoot)
        mCurrent->parent->accum += elapsed;
    mCurrent->frame.frameTime += elapsed;
    ++mCurrent->frame.calls;

    mLast = mCurrent;
    mCurrent = mCurrent->parent;
    if (mCurrent == &mRoot)
    {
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
    double maxFrameTime = 0.0;
    forEachCalledChild(mRoot, [&](ProfileInstance* child) { processFrameStats(child, maxFrameTime); });

    // The average follows the longest single time of the frame, halving the past's weight.
    if (mCurrentFrame != 0)
        maxFrameTime = (maxFrameTime + mAverageFrameTime) * 0.5;
    mAverageFrameTime = maxFrameTime;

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

    forEachCalledChild(*instance, [&](ProfileInstance* child) { processFrameStats(child, maxFrameTime); });
}

void Profiler::displayResults()
{
    const uint32_t every = mUpdateDisplayFrequency ? mUpdateDisplayFrequency : 1u;
    if (mCurrentFrame % every == 0)
    {
        mRoot.frame.calls = 1;
        for (ProfileSessionListener* listener : mListeners)
            listener->displayResults(mRoot, mMaxTotalFrameTime);
    }
    ++mCurrentFrame;
}

void Profiler::reset()
{
    resetHistory(mRoot);
    mMaxTotalFrameTime = 0;
}

void Profiler::logResults()
{
    LogManager* logs = LogManager::getSingletonPtr();
    if (!logs)
        return;
    logs->logMessage("----------------------Profiler Results----------------------", MESSAGE_NORMAL, false);
    for (const auto& child : mRoot.children)
        logInstance(*logs, *child.second);
    logs->logMessage(std::string(60, '-'), MESSAGE_NORMAL, false);
}

bool Profiler::watchForMax(const std::string& profileName)
{
    return findInstance(mRoot, profileName,
                        [](const ProfileInstance::ProfileHistory& h) { return h.currentFraction == h.maxFraction; });
}

bool Profiler::watchForMin(const std::string& profileName)
{
    return findInstance(mRoot, profileName,
                        [](const ProfileInstance::ProfileHistory& h) { return h.currentFraction == h.minFraction; });
}

bool Profiler::watchForLimit(const std::string& profileName, double limit, bool greaterThan)
{
    return findInstance(mRoot, profileName, [&](const ProfileInstance::ProfileHistory& h) {
        return greaterThan ? h.currentFraction > limit : h.currentFraction < limit;
    });
}

// --- Profile ---

Profile::Profile(const std::string& profileName, uint32_t groupID) : mName(profileName), mGroupID(groupID)
{
    if (Profiler* profiler = Profiler::getSingletonPtr())
        profiler->beginProfile(mName, mGroupID);
}

Profile::~Profile()
{
    if (Profiler* profiler = Profiler::getSingletonPtr())
        profiler->endProfile(mName, mGroupID);
}

}  // namespace qor
