#include "scene/particle_file.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "eng/base/file_number.h"
#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "eng/render/image.h"
#include "eng/render/texture_cache.h"
#include "io/base64.h"
#include "io/inflate.h"

namespace eng {
namespace {

constexpr const char* kTag = "ParticleSystem";
constexpr unsigned kGlSrcAlpha = 0x0302;
constexpr unsigned kGlOne = 1;
constexpr unsigned kGlOneMinusSrcAlpha = 0x0303;

float number(const ValueMap& dict, const std::string& key, float fallback = 0.0f) {
  const auto it = dict.find(key);
  return it == dict.end() ? fallback : it->second.asFloat();
}

Color4F color(const ValueMap& dict, const std::string& prefix) {
  return {number(dict, prefix + "Red"), number(dict, prefix + "Green"),
          number(dict, prefix + "Blue"), number(dict, prefix + "Alpha")};
}

// The texture: the named file beside the list (or through the search paths), else the
// embedded image (base64 of a gzip or zlib stream, or of the image itself), cached under the
// list's own path so that lists embedding different pictures never share one.
RefPtr<Texture2D> loadTexture(const ValueMap& dict, const std::string& plistFile) {
  const std::string folder = std::filesystem::path(plistFile).parent_path().string();
  const auto name = dict.find("textureFileName");
  const std::string file = name == dict.end() ? "" : name->second.asString();
  FileUtils& files = FileUtils::getInstance();
  for (const std::string& candidate : {(std::filesystem::path(folder) / file).string(), file}) {
    if (!file.empty() && files.isFileExist(candidate)) {
      return TextureCache::getInstance().addImage(files.fullPathForFilename(candidate));
    }
  }
  const auto data = dict.find("textureImageData");
  if (data == dict.end()) return nullptr;
  const std::optional<std::string> decoded = decodeBase64(data->second.asString());
  if (!decoded) {
    log(kTag, "%s: %s", "textureImageData", "not base64");
    return nullptr;
  }
  if (decoded->size() > kMaxEmbeddedTextureBytes) {
    log(kTag, "%s: %s", "textureImageData", "larger than an embedded texture may be");
    return nullptr;
  }
  const std::optional<std::string> inflated = inflateZlibOrGzip(*decoded, kMaxEmbeddedTextureBytes);
  const std::string& bytes = inflated ? *inflated : *decoded;
  const Image* image = Image::createWithImageData(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  if (image == nullptr) return nullptr;  // logged by the decoder
  const std::string key = "particle-texture:" + files.fullPathForFilename(plistFile);
  return TextureCache::getInstance().addImage(image, key);
}

// The file's blend function for a texture whose colour is premultiplied: a source
// factor of source alpha would apply alpha twice.
BlendFunc blendFor(const ValueMap& dict, const Texture2D* texture) {
  BlendFunc blend{integralOr<unsigned>(number(dict, "blendFuncSource", kGlOne), kGlOne, kTag,
                                       "blendFuncSource"),
                  integralOr<unsigned>(number(dict, "blendFuncDestination", kGlOneMinusSrcAlpha),
                                       kGlOneMinusSrcAlpha, kTag, "blendFuncDestination")};
  if (texture != nullptr && texture->hasPremultipliedAlpha() && blend.src == kGlSrcAlpha) {
    blend.src = kGlOne;
  }
  return blend;
}

}  // namespace

ParticleFile readParticleDict(const ValueMap& d, const std::string& plistFile) {
  ParticleFile file;
  ParticleSystem::Config& c = file.config;
  c.mode = number(d, "emitterType") == 1 ? ParticleSystem::Mode::kRadius
                                         : ParticleSystem::Mode::kGravity;
  // A count beyond int is kept as the largest int: the system then keeps its maximum.
  c.maxParticles = integralOr<int>(std::min<double>(number(d, "maxParticles"), INT_MAX), 0, kTag,
                                   "maxParticles");
  c.duration = number(d, "duration", ParticleSystem::kDurationInfinity);
  c.angle = number(d, "angle");
  c.angleVariance = number(d, "angleVariance");
  c.life = number(d, "particleLifespan");
  c.lifeVariance = number(d, "particleLifespanVariance");
  c.positionVariance = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
  c.startColor = color(d, "startColor");
  c.startColorVariance = color(d, "startColorVariance");
  c.endColor = color(d, "finishColor");
  c.endColorVariance = color(d, "finishColorVariance");
  c.startSize = number(d, "startParticleSize");
  c.startSizeVariance = number(d, "startParticleSizeVariance");
  c.endSize = number(d, "finishParticleSize", ParticleSystem::kStartSizeEqualToEndSize);
  c.endSizeVariance = number(d, "finishParticleSizeVariance");
  c.startSpin = number(d, "rotationStart");
  c.startSpinVariance = number(d, "rotationStartVariance");
  c.endSpin = number(d, "rotationEnd");
  c.endSpinVariance = number(d, "rotationEndVariance");
  c.gravity = {number(d, "gravityx"), number(d, "gravityy")};
  c.speed = number(d, "speed");
  c.speedVariance = number(d, "speedVariance");
  c.radialAccel = number(d, "radialAcceleration");
  c.radialAccelVariance = number(d, "radialAccelVariance");
  c.tangentialAccel = number(d, "tangentialAcceleration");
  c.tangentialAccelVariance = number(d, "tangentialAccelVariance");
  c.startRadius = number(d, "maxRadius");
  c.startRadiusVariance = number(d, "maxRadiusVariance");
  c.endRadius = number(d, "minRadius");
  c.endRadiusVariance = number(d, "minRadiusVariance");
  c.rotatePerSecond = number(d, "rotatePerSecond");
  c.rotatePerSecondVariance = number(d, "rotatePerSecondVariance");
  file.texture = loadTexture(d, plistFile);
  c.blend = blendFor(d, file.texture.get());
  return file;
}

}  // namespace eng
