/*
 * Reads armature files in JSON, checks them strictly and keeps the results by armature name for
 * instances to share. The manager finds and reads the file, and a parser fills a fresh data
 * object: header fields first, then bones, then animations, since timelines name bones already
 * read. The first problem stops the parse with a message saying where it is, and the half-filled
 * object is never registered. The index order and keyframe order enforced here are what playback
 * relies on.
 */
#include "engine/armature/ArmatureData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/sprites/TextureCache.h"

namespace engine {

using json::Fields;

namespace {

constexpr const char* kFormat = "scorvia-armature";
constexpr int kVersion = 1;
constexpr size_t kMaxBones = 256;
constexpr size_t kMaxImagesPerBone = 64;
constexpr size_t kMaxMovements = 256;
constexpr size_t kMaxKeyFrames = 10000;
// Frame numbers up to this are exact in a float, which is what the play head is kept in.
constexpr int kMaxFrame = 1000000;

// In the order of the easing numbers that play accepts, from 0 for linear to 3 for ease in and
// out.
const std::vector<std::string> kEasingNames = {"linear", "easeIn", "easeOut", "easeInOut"};

// Keeps the slash so a picture name can be appended directly: "ui/hero.json" gives "ui/", and a
// bare file name gives an empty text.
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// The -1 for an unknown name can go straight to playByIndex, which refuses it. The parser also
// uses it to spot duplicates.
int ArmatureData::getMovementIndex(const std::string& name) const {
  for (size_t i = 0; i < movements_.size(); ++i) {
    if (movements_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// While a file is being parsed this sees only the bones read so far, which is how a parent listed
// too late is caught.
int ArmatureData::getBoneIndex(const std::string& name) const {
  for (size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

class ArmatureFileParser {
 public:
  // Writes into data as it goes, so after a failed parse the object is incomplete and has to be
  // dropped.
  ArmatureFileParser(ArmatureData& data, const std::string& file) : data_(data), file_(file) {
    data_.file_ = file;
  }

  bool parse(const std::string& text) {
    rapidjson::Document doc;
    // Iterative parsing keeps deeply nested input from using up the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
      return fail("not valid JSON (" + std::string(rapidjson::GetParseError_En(doc.GetParseError())) +
                  " at byte " + std::to_string(doc.GetErrorOffset()) + ")");
    }
    if (!doc.IsObject()) return fail("the document must be an object");
    Fields f(doc, where(), error);
    std::string format;
    int version = 0;
    // A negative width left after reading means the file gave no size.
    Size size(-1, -1);
    float frameRate = 60;
    if (!f.onlyKeys({"format", "version", "name", "frameRate", "size", "bones", "animations"}) ||
        !f.text("format", format) || !f.integer("version", 0, 1000, version) ||
        !f.text("name", data_.name_) || !f.number("frameRate", frameRate) || !f.size("size", size)) {
      return false;
    }
    if (format != kFormat) return fail(std::string("\"format\" must be \"") + kFormat + "\"");
    if (version != kVersion) return fail("\"version\" must be " + std::to_string(kVersion));
    if (data_.name_.empty()) return fail("\"name\" is missing or empty");
    if (frameRate <= 0 || frameRate > 1000) return fail("\"frameRate\" must be above 0 and at most 1000");
    if (size.width < 0) return fail("\"size\" is missing");
    data_.frameRate_ = frameRate;
    data_.size_ = size;
    // Bones come before animations because a timeline finds its bone by name and fills gaps from
    // the bone's setup pose.
    const rapidjson::Value* bones = f.get("bones");
    if (!bones || !bones->IsArray() || bones->Empty())
      return fail("\"bones\" must be a list of at least one bone");
    if (bones->Size() > kMaxBones) return fail("more than " + std::to_string(kMaxBones) + " bones");
    for (const rapidjson::Value& b : bones->GetArray()) {
      if (!parseBone(b)) return false;
    }
    const rapidjson::Value* movements = f.get("animations");
    if (!movements || !movements->IsArray() || movements->Empty()) {
      return fail("\"animations\" must be a list of at least one animation");
    }
    if (movements->Size() > kMaxMovements)
      return fail("more than " + std::to_string(kMaxMovements) + " animations");
    for (const rapidjson::Value& m : movements->GetArray()) {
      if (!parseMovement(m)) return false;
    }
    return true;
  }

  std::string error;

 private:
  std::string where() const { return "animation \"" + file_ + "\""; }
  bool fail(const std::string& what) {
    // Keeps the first message, so a later one cannot hide the original cause.
    if (error.empty()) error = where() + ": " + what;
    return false;
  }

  bool parseBone(const rapidjson::Value& v) {
    if (!v.IsObject()) return fail("a bone must be an object");
    BoneData bone;
    std::string parent;
    float sx = 1, sy = 1;
    int opacity = 255;
    // The name is fetched ahead of the checks so that their messages can say which bone is at
    // fault; a name of the wrong type is left for the field check below.
    if (auto n = v.FindMember("name"); n != v.MemberEnd() && n->value.IsString())
      bone.name = n->value.GetString();
    Fields f(v, where() + ": bone \"" + bone.name + "\"", error);
    if (!f.onlyKeys({"name", "parent", "images", "position", "scale", "rotation", "opacity", "zOrder",
                     "anchor", "display"}) ||
        !f.text("name", bone.name) || !f.text("parent", parent) || !f.vec2("position", bone.position) ||
        !f.scale("scale", sx, sy) || !f.number("rotation", bone.rotation) ||
        !f.integer("opacity", 0, 255, opacity) || !f.integer("zOrder", -100000, 100000, bone.zOrder) ||
        !f.vec2("anchor", bone.anchor) ||
        !f.integer("display", -1, static_cast<long>(kMaxImagesPerBone) - 1, bone.display)) {
      return false;
    }
    if (bone.name.empty()) return fail("a bone has no name");
    // Parents and timelines refer to bones by name, so a second bone of the same name would be
    // ambiguous.
    if (data_.getBoneIndex(bone.name) >= 0) return fail("two bones are named \"" + bone.name + "\"");
    if (!parent.empty()) {
      // A parent's index is always lower than its child's. That rules out cycles and lets
      // Armature::initWithName build the nodes in one pass.
      bone.parent = data_.getBoneIndex(parent);
      if (bone.parent < 0) return f.fail("parent", "must name a bone listed before this one");
    }
    bone.scale = {sx, sy};
    bone.opacity = static_cast<uint8_t>(opacity);
    // Has to run before the display check, which compares against the number of pictures.
    if (!parseImages(f, bone)) return false;
    // With 3 pictures, -1 to 2 are accepted. A bone without pictures may also carry 0, which
    // setDisplayIndex turns into -1.
    if (bone.display >= static_cast<int>(bone.images.size()) && !(bone.images.empty() && bone.display == 0)) {
      return f.fail("display", "is not a picture of the bone");
    }
    data_.bones_.push_back(std::move(bone));
    return true;
  }

  bool parseImages(Fields& f, BoneData& bone) {
    const rapidjson::Value* images = f.get("images");
    // Pictures are optional; a bone without them only carries others.
    if (!images) return true;
    if (!images->IsArray() || images->Size() > kMaxImagesPerBone) {
      return f.fail("images",
                    "must be a list of at most " + std::to_string(kMaxImagesPerBone) + " picture names");
    }
    // Picture names are relative to the armature file's own folder.
    const std::string folder = folderOf(file_);
    for (const rapidjson::Value& image : images->GetArray()) {
      if (!image.IsString() || image.GetStringLength() == 0)
        return f.fail("images", "must hold picture names");
      const std::string path = folder + image.GetString();
      // Loading each picture now makes a missing one fail the whole file, instead of showing up
      // when a bone first switches to it.
      if (!TextureCache::getInstance().addImage(path)) {
        return f.fail("images", "names the picture \"" + path + "\", which is missing or unreadable");
      }
      // The joined path is stored, so Bone::setDisplayIndex can request the texture without
      // knowing the folder.
      bone.images.push_back(path);
    }
    return true;
  }

  bool parseMovement(const rapidjson::Value& v) {
    if (!v.IsObject()) return fail("an animation must be an object");
    MovementData m;
    if (auto n = v.FindMember("name"); n != v.MemberEnd() && n->value.IsString())
      m.name = n->value.GetString();
    Fields f(v, where() + ": animation \"" + m.name + "\"", error);
    // -1 marks a value the file did not give, since 0 is a valid duration.
    int duration = -1, tween = -1;
    if (!f.onlyKeys({"name", "duration", "loop", "blendFrames", "tweenFrames", "easing", "timelines"}) ||
        !f.text("name", m.name) || !f.integer("duration", 0, kMaxFrame, duration) ||
        !f.flag("loop", m.loop) || !f.integer("blendFrames", 0, kMaxFrame, m.blendFrames) ||
        !f.integer("tweenFrames", 1, kMaxFrame, tween) || !f.choice("easing", kEasingNames, m.easing)) {
      return false;
    }
    if (m.name.empty()) return fail("an animation has no name");
    // Movements are played by name, and the lookup would never reach a second one of the same
    // name.
    if (data_.getMovementIndex(m.name) >= 0) return fail("two animations are named \"" + m.name + "\"");
    const rapidjson::Value* timelines = f.get("timelines");
    if (timelines && !timelines->IsObject())
      return f.fail("timelines", "must map bone names to keyframe lists");
    // Collects the highest keyframe number over all timelines of this animation.
    int last = 0;
    if (timelines) {
      for (auto it = timelines->MemberBegin(); it != timelines->MemberEnd(); ++it) {
        if (!parseTimeline(m, it->name.GetString(), it->value, last)) return false;
      }
    }
    // Timelines ending at 24 and 40 give a duration of 40 when none is stated; a stated duration
    // wins, even if shorter.
    m.duration = duration >= 0 ? duration : last;
    // Falling back to the duration makes the playback ratio 1, so the movement runs at its natural
    // pace.
    m.tweenFrames = tween > 0 ? tween : m.duration;
    data_.movements_.push_back(std::move(m));
    return true;
  }

  bool parseTimeline(MovementData& m, const std::string& boneName, const rapidjson::Value& v, int& last) {
    const std::string at = where() + ": animation \"" + m.name + "\", bone \"" + boneName + "\"";
    const int bone = data_.getBoneIndex(boneName);
    if (bone < 0) return fail("animation \"" + m.name + "\" moves \"" + boneName + "\", which is no bone");
    // Refusing an empty list here lets playback read the first and last keyframes without a check.
    if (!v.IsArray() || v.Empty() || v.Size() > kMaxKeyFrames) {
      return fail("animation \"" + m.name + "\", bone \"" + boneName +
                  "\": keyframes must be a list of 1 to " + std::to_string(kMaxKeyFrames) + " keyframes");
    }
    // The reference stays valid because no bone is added once animations are being read.
    const BoneData& setup = data_.bones_[static_cast<size_t>(bone)];
    std::vector<KeyFrame> frames;
    for (const rapidjson::Value& k : v.GetArray()) {
      if (!k.IsObject()) return fail("animation \"" + m.name + "\": a keyframe must be an object");
      KeyFrame key;
      // Fields a keyframe leaves out come from the setup pose, not from the previous keyframe.
      // With a setup rotation of 10, a keyframe at 50 followed by one without a rotation turns the
      // bone back to 10.
      key.position = setup.position;
      key.scale = setup.scale;
      key.rotation = setup.rotation;
      key.display = setup.display;
      int opacity = setup.opacity;
      key.frame = -1;
      Fields f(k, at + ", keyframe " + std::to_string(frames.size()), error);
      // The highest picture index depends on the bone: with 2 pictures a keyframe may give -1, 0
      // or 1, and with none only -1.
      if (!f.onlyKeys({"frame", "position", "scale", "rotation", "opacity", "display", "tween"}) ||
          !f.integer("frame", 0, kMaxFrame, key.frame) || !f.vec2("position", key.position) ||
          !f.scale("scale", key.scale.x, key.scale.y) || !f.number("rotation", key.rotation) ||
          !f.integer("opacity", 0, 255, opacity) ||
          !f.integer("display", -1, static_cast<long>(setup.images.size()) - 1, key.display) ||
          !f.flag("tween", key.tween)) {
        return false;
      }
      if (key.frame < 0) return f.fail("frame", "is missing");
      // Strictly rising frames keep the list sorted for the binary search in poseAt and the gap it
      // divides by above zero.
      if (!frames.empty() && key.frame <= frames.back().frame)
        return f.fail("frame", "must be after the previous keyframe's");
      key.opacity = static_cast<uint8_t>(opacity);
      last = std::max(last, key.frame);
      frames.push_back(key);
    }
    // Keyed by bone index, the same number that finds the node in an armature's bones_.
    m.timelines[bone] = std::move(frames);
    return true;
  }

  ArmatureData& data_;
  std::string file_;
};

ArmatureDataManager& ArmatureDataManager::getInstance() {
  static ArmatureDataManager manager;
  return manager;
}

// Registers the armature under the name inside the file, not the file's name. Loading another file
// with the same armature name replaces the entry, while armatures already created hold their own
// reference to the old data.
bool ArmatureDataManager::addArmatureFileInfo(const std::string& file, std::string* error) {
  std::string message;
  std::string text;
  const FileUtils& files = FileUtils::getInstance();
  const std::string path = files.fullPathForFilename(file);
  // Held by a RefPtr from the start, so each failure path frees it on return.
  RefPtr<ArmatureData> data = RefPtr<ArmatureData>::adopt(new ArmatureData());
  if (path.empty()) {
    message = "animation \"" + file + "\": file not found";
  } else if (!files.getContents(path, text) || text.size() > kMaxFileSize) {
    message = "animation \"" + file + "\": unreadable or too large";
  } else {
    ArmatureFileParser parser(*data, file);
    if (parser.parse(text)) {
      // Reached only after the whole file has passed, so a failed reload leaves the earlier entry
      // as it was.
      armatures_[data->getName()] = data;
      return true;
    }
    message = parser.error;
  }
  // All failures meet here: the message is logged whether or not the caller asked for it.
  logError(message);
  if (error) *error = message;
  return false;
}

// The pointer is borrowed from the manager's entry; Armature::initWithName takes its own
// reference. Null tells Armature::create that the name is not loaded.
ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = armatures_.find(name);
  return it == armatures_.end() ? nullptr : it->second.get();
}

}  // namespace engine
