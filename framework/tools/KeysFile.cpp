#include "framework/tools/KeysFile.h"

#include <memory>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

namespace bm {

namespace {

// Names the member, never its value.
void ReadMember(const eng::Json& file, std::string_view name, std::string& out) {
    const auto it = file.find(name);
    if (it == file.end() || !it->is_string()) {
        eng::Log::Warning(std::string("App keys file has no text \"").append(name).append("\""));
        return;
    }
    out = it->get<std::string>();
}

}  // namespace

const KeysFile::Values& KeysFile::Get() {
    static const Values values = [] {
        Values v;
        const std::shared_ptr<const eng::Json> file = eng::Resources::LoadJson(ResourcePath);
        if (!file || !file->is_object()) {
            eng::Log::Error(std::string("<color=red>App keys file missing or unreadable: ") + ResourcePath + "</color>");
            return v;
        }
        ReadMember(*file, "ProjectName", v.ProjectName);
        ReadMember(*file, "DefaultShareText", v.DefaultShareText);
        ReadMember(*file, "Ironsource_IOSNormal", v.Ironsource_IOSNormal);
        ReadMember(*file, "Ironsource_AndroidNormal", v.Ironsource_AndroidNormal);
        ReadMember(*file, "Ironsource_IOSCoppa", v.Ironsource_IOSCoppa);
        ReadMember(*file, "Ironsource_AndroidCoppa", v.Ironsource_AndroidCoppa);
        ReadMember(*file, "Admob_IOS", v.Admob_IOS);
        ReadMember(*file, "Admob_Android", v.Admob_Android);
        ReadMember(*file, "Project_ID", v.Project_ID);
        ReadMember(*file, "ShareURL", v.ShareURL);
        ReadMember(*file, "IDGame", v.IDGame);
        return v;
    }();
    return values;
}

const std::string& KeysFile::ProjectName() { return Get().ProjectName; }
const std::string& KeysFile::DefaultShareText() { return Get().DefaultShareText; }
const std::string& KeysFile::Ironsource_IOSNormal() { return Get().Ironsource_IOSNormal; }
const std::string& KeysFile::Ironsource_AndroidNormal() { return Get().Ironsource_AndroidNormal; }
const std::string& KeysFile::Ironsource_IOSCoppa() { return Get().Ironsource_IOSCoppa; }
const std::string& KeysFile::Ironsource_AndroidCoppa() { return Get().Ironsource_AndroidCoppa; }
const std::string& KeysFile::Admob_IOS() { return Get().Admob_IOS; }
const std::string& KeysFile::Admob_Android() { return Get().Admob_Android; }
const std::string& KeysFile::Project_ID() { return Get().Project_ID; }
const std::string& KeysFile::ShareURL() { return Get().ShareURL; }
const std::string& KeysFile::IDGame() { return Get().IDGame; }

}  // namespace bm
