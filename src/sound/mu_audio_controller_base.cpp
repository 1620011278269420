/*
 * Keeps one record per sound key and steers that key's latest effect through it. A play arrives in
 * start, which either starts the effect at once or leaves the record waiting; tick then moves
 * waiting and time-limited records on, while pause, resume and stop act on the same record.
 * registerFiles makes files known to the audio layer, and chooseFile picks among a key's files
 * with the help of a remembered position. releaseAll empties all of this together, because
 * records, file counts and the audio layer's registry have to agree.
 */
#include "sound/mu_audio_controller_base.h"

#include "bridge/zo_utils.h"
#include "eng/base/random.h"
#include "eng/scene/director.h"

namespace {

constexpr const char* kTickKey = "MuAudioControllerT::tick";
// Ten steps of 0.1 F do not sum to exactly 1.0 F; a countdown within this much of its end has
// reached it, so a 0.5 s delay starts at the fifth step and a 1.0 s limit ends at the eleventh.
constexpr float kRoundingSlack = 1e-4F;

eng::Scheduler& scheduler() { return eng::Director::getInstance().getScheduler(); }

// Sound picks draw from the engine's generator, which the run's seed also seeds: whether a
// play is blocked hangs on the audio device's timing, so picks from the game's own generator
// would shift the floors and tips that follow.
std::size_t draw() { return static_cast<std::size_t>(eng::randomBits()); }

}  // namespace

void MuAudioControllerBase::split(const std::string& text, const std::string& separator,
                                  std::vector<std::string>& out) {
  std::size_t begin = 0;
  for (std::size_t found = text.find_first_of(separator); found != std::string::npos;
       found = text.find_first_of(separator, begin)) {
    out.push_back(text.substr(begin, found - begin));
    begin = found + 1;
  }
  // The rest after the last separator is pushed even when empty, so the result has at least one
  // item; chooseFile relies on this when it takes a remainder by the size.
  out.push_back(text.substr(begin));
}

ConParam* MuAudioControllerBase::getFreeConParam(const std::string& key) {
  // Indexing inserts a null pointer for a new key, which the next line fills. The returned record
  // stays valid until releaseAll.
  std::unique_ptr<ConParam>& record = conParams_[key];
  if (!record) record = std::make_unique<ConParam>();
  return record.get();
}

const ConParam* MuAudioControllerBase::findConParam(const std::string& key) const {
  const auto found = conParams_.find(key);
  return found == conParams_.end() ? nullptr : found->second.get();
}

bool MuAudioControllerBase::hasConParam(const std::string& key) const {
  return findConParam(key) != nullptr;
}

int MuAudioControllerBase::loadCount(const std::string& path) const {
  const auto found = loadedFiles_.find(path);
  return found == loadedFiles_.end() ? 0 : found->second;
}

void MuAudioControllerBase::pause(const std::string& key) { setPaused(key, true); }

void MuAudioControllerBase::resume(const std::string& key) { setPaused(key, false); }

void MuAudioControllerBase::setPaused(const std::string& key, bool paused) {
  const auto found = conParams_.find(key);
  if (found == conParams_.end()) return;
  ConParam& record = *found->second;
  record.paused = paused;
  // A waiting record has not started its effect yet, so the flag alone freezes its delay; effectId
  // may still belong to an earlier play.
  if (record.state != ConParam::kLimited && record.state != ConParam::kStarted) return;
  if (paused) {
    ZoUtils::pauseEffect(record.effectId);
  } else {
    ZoUtils::resumeEffect(record.effectId);
  }
}

void MuAudioControllerBase::stop(const std::string& key) {
  const auto found = conParams_.find(key);
  if (found == conParams_.end()) return;
  ConParam& record = *found->second;
  record.paused = false;
  // countDown ignores this state, so stopping a key during its delay also cancels the start that
  // was pending.
  record.state = ConParam::kStarted;
  ZoUtils::stopEffect(record.effectId);
}

void MuAudioControllerBase::tick(float dt) {
  for (auto& [key, record] : conParams_) {
    if (!record->paused) countDown(*record, dt);
  }
}

void MuAudioControllerBase::countDown(ConParam& record, float dt) {
  if (record.state == ConParam::kWaiting) {
    record.delay -= dt;
    // A delay of 0.25 counted in steps of 0.1 goes 0.15, 0.05, -0.05 and starts the effect at the
    // third step.
    if (record.delay > kRoundingSlack) return;
    record.effectId = ZoUtils::playEffect(record.name, record.loop, record.volume);
    // The play time is first counted at the next step, since this step took the waiting branch.
    record.state = record.duration <= 0.0F ? ConParam::kStarted : ConParam::kLimited;
  } else if (record.state == ConParam::kLimited) {
    record.duration -= dt;
    // Unlike a delay, a limit that has just reached zero lasts one more step: 0.2 goes 0.1, 0,
    // -0.1 and stops at the third.
    if (record.duration >= -kRoundingSlack) return;
    ZoUtils::stopEffect(record.effectId);
    record.state = ConParam::kStarted;
  }
}

void MuAudioControllerBase::releaseAll() {
  for (auto& [key, record] : conParams_) {
    record->paused = false;
    record->state = ConParam::kStarted;
  }
  ZoUtils::stopAllEffect();
  // Records must go along with the registry: preloadOne skips a key that has one, so a leftover
  // record would keep its files from being registered again. The countdown stays connected and
  // finds nothing to count until new records appear.
  conParams_.clear();
  ZoUtils::clearAllEffect();
  loadedFiles_.clear();
  lastIndex_.clear();
}

void MuAudioControllerBase::startTicking() {
  if (ticking_.connected()) return;
  ticking_ = scheduler().connectTimer([this](float dt) { tick(dt); }, this, kTickInterval, false,
                                      kTickKey);
}

bool MuAudioControllerBase::isBlocked(const std::string& blockedBy) const {
  if (blockedBy.empty()) return false;
  std::vector<std::string> keys;
  split(blockedBy, ",", keys);
  for (const std::string& key : keys) {
    const ConParam* record = findConParam(key);
    // A key that was neither preloaded nor played has no record and cannot block.
    if (record == nullptr) continue;
    // A play still waiting for its delay does not block by itself; a time-limited one does, even
    // while paused.
    if (record->state == ConParam::kLimited || ZoUtils::isEffectPlayingOrPaused(record->effectId)) {
      return true;
    }
  }
  return false;
}

void MuAudioControllerBase::registerFiles(const std::string& files) {
  std::vector<std::string> paths;
  split(files, ":", paths);
  for (const std::string& path : paths) {
    // try_emplace leaves an existing count alone, so a file shared by several keys reaches the
    // audio layer once while its count keeps rising.
    const auto [entry, added] = loadedFiles_.try_emplace(path, 0);
    // A blank path is a row without sound, silent by design: nothing to register or report.
    const bool blank = path.find_first_not_of(' ') == std::string::npos;
    if (added && !blank) ZoUtils::addEffect(path);
    ++entry->second;
  }
}

std::string MuAudioControllerBase::chooseFile(const std::string& key, const std::string& files,
                                              const std::string& playMode) {
  std::vector<std::string> paths;
  split(files, ":", paths);
  // Drawn before the mode is looked at, so every choice uses up at least one random number, even
  // in "Order".
  const std::size_t drawn = draw() % paths.size();
  if (playMode == "Order") return paths[nextPositionInOrder(key, paths.size())];
  if (playMode == "NoRepetitionRandom") {
    return paths[nextPositionWithoutRepeat(key, paths.size(), drawn)];
  }
  return paths[drawn];
}

std::size_t MuAudioControllerBase::nextPositionInOrder(const std::string& key, std::size_t count) {
  const auto [entry, added] = lastIndex_.try_emplace(key, 0);
  // The first call inserts 0 and skips the increment; with three files the positions run 0, 1, 2,
  // 0.
  if (!added && static_cast<std::size_t>(++entry->second) >= count) entry->second = 0;
  return static_cast<std::size_t>(entry->second);
}

std::size_t MuAudioControllerBase::nextPositionWithoutRepeat(const std::string& key,
                                                             std::size_t count, std::size_t drawn) {
  const auto [entry, added] = lastIndex_.try_emplace(key, static_cast<int>(drawn));
  // With a single file there is nothing else to pick, and others would be empty, making the
  // remainder below a division by zero.
  if (added || count < 2) return drawn;
  std::vector<std::size_t> others;
  for (std::size_t position = 0; position < count; ++position) {
    if (static_cast<int>(position) != entry->second) others.push_back(position);
  }
  // With three files and position 1 used last, others is {0, 2}; a draw of 5 gives 5 % 2 = 1, so
  // position 2.
  const std::size_t chosen = others[draw() % others.size()];
  entry->second = static_cast<int>(chosen);
  return chosen;
}

int MuAudioControllerBase::start(const std::string& key, const std::string& path, float duration,
                                 float delay, bool loop, float volume) {
  ConParam& record = *getFreeConParam(key);
  // A delay takes precedence over a limit: delay 0.3 with duration 2 waits first, and countDown
  // switches to kLimited later. kIdle here only marks an unlimited immediate play and becomes
  // kStarted below.
  record.state = delay > 0.0F      ? ConParam::kWaiting
                 : duration > 0.0F ? ConParam::kLimited
                                   : ConParam::kIdle;
  record.name = ZoUtils::getEffectKeyOfPath(path);
  record.duration = duration;
  record.delay = delay;
  record.loop = loop;
  record.volume = volume;
  record.paused = false;
  if (record.state != ConParam::kWaiting) {
    record.effectId = ZoUtils::playEffect(record.name, loop, volume);
    if (record.state == ConParam::kIdle) record.state = ConParam::kStarted;
  }
  return record.effectId;
}
