/*
 * Packs poses as the changes between quantised values and unpacks them by adding the same integers
 * up again. Add takes each change from the last rounded pose, not the last exact one, so rounding
 * errors do not pile up along a track. The first pose is a change from zero, which is why Clear
 * resets the remembered pose together with the bytes.
 */
#include "game/runs/GhostTrack.h"

#include <cmath>

#include "game/runs/Varint.h"

namespace game {
namespace {

constexpr float kPosSteps = 100;   // per world unit
constexpr float kAngleSteps = 10;  // per degree
// Far beyond any stage: positions past it are not the hero's.
constexpr float kMaxPos = 1e4f;

// Limits the value before scaling so that the result fits: a position ends within 1,000,000 steps
// either way. 1.234 units become 123 steps, and a value that is not finite becomes 0.
int32_t Quantise(float v, float steps, float limit) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::lround(std::fmax(-limit, std::fmin(limit, v)) * steps));
}

// Turns wrap: the change from 179° to -179° is 2°, not 358°.
int32_t Wrapped(int32_t angle) {
  // Results lie from -1800 to 1799 tenths: 3580 becomes -20.
  const int32_t full = static_cast<int32_t>(360 * kAngleSteps);
  angle %= full;
  if (angle >= full / 2) angle -= full;
  if (angle < -full / 2) angle += full;
  return angle;
}

}  // namespace

void GhostTrack::Add(const GhostPose& pose) {
  if (_count >= kMaxPoses) return;
  const glm::ivec2 pos{Quantise(pose.pos.x, kPosSteps, kMaxPos),
                       Quantise(pose.pos.y, kPosSteps, kMaxPos)};
  const int32_t angle = Wrapped(Quantise(pose.angle, kAngleSteps, 3600));
  // The low seven bits hold the picture and the eighth the mirroring: picture 2 mirrored is 0x82.
  const int32_t look = (pose.pic & 0x7f) | (pose.flip ? 0x80 : 0);
  VarintWriter w;
  w.PutSigned(pos.x - _pos.x);
  w.PutSigned(pos.y - _pos.y);
  // The low bit says whether the picture changed; its byte follows only then.
  const int32_t turn = Wrapped(angle - _angle);
  // A turn of -3 with a new picture is written as -5; Decode gets -3 back from the shift and 1
  // from the low bit. The look starts at -1, so the first pose always writes its picture.
  w.PutSigned((static_cast<int64_t>(turn) * 2) | (look != _look ? 1 : 0));
  if (look != _look) w.Put(static_cast<uint64_t>(look));
  _out += w.bytes();
  _pos = pos;
  _angle = angle;
  _look = look;
  ++_count;
}

void GhostTrack::Clear() { *this = GhostTrack(); }

std::optional<std::vector<GhostPose>> GhostTrack::Decode(std::string_view bytes) {
  VarintReader in(bytes);
  std::vector<GhostPose> poses;
  int64_t x = 0, y = 0, angle = 0, look = 0;
  while (!in.AtEnd()) {
    const std::optional<int64_t> dx = in.GetSigned(), dy = in.GetSigned(), turn = in.GetSigned();
    // Only the last of the three reads is tested, which relies on a read failing once an earlier
    // one has failed.
    if (!turn || poses.size() >= kMaxPoses) return std::nullopt;
    // Two positions limited to 1,000,000 steps either way differ by at most 2,000,000. Changes are
    // checked before they are added, so the sums cannot overflow.
    const int64_t limit = static_cast<int64_t>(2 * kMaxPos * kPosSteps);
    if (*dx < -limit || *dx > limit || *dy < -limit || *dy > limit || *turn < -7200 || *turn > 7200)
      return std::nullopt;
    x += *dx;
    y += *dy;
    angle = Wrapped(static_cast<int32_t>(angle + (*turn >> 1)));
    if ((*turn & 1) != 0) {
      const std::optional<uint64_t> l = in.Get();
      if (!l || *l > 0xff) return std::nullopt;
      look = static_cast<int64_t>(*l);
    }
    if (x < -limit || x > limit || y < -limit || y > limit) return std::nullopt;
    GhostPose pose;
    pose.pos = {static_cast<float>(x) / kPosSteps, static_cast<float>(y) / kPosSteps};
    pose.angle = static_cast<float>(angle) / kAngleSteps;
    pose.pic = static_cast<uint8_t>(look & 0x7f);
    pose.flip = (look & 0x80) != 0;
    poses.push_back(pose);
  }
  return poses;
}

}  // namespace game
