#include "devbackend/StateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace devbackend {

bool StateFile::Load(const std::function<void(const nlohmann::ordered_json&)>& apply, std::string* error) const {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    const nlohmann::ordered_json json = in ? nlohmann::ordered_json::parse(text.str(), nullptr, false)
                                           : nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    if (json.is_discarded() || !json.is_object()) {
        if (error != nullptr) *error = in ? file.string() + " is not a JSON object" : "cannot read " + file.string();
        return false;
    }
    apply(json);
    return true;
}

bool StateFile::Store(const nlohmann::ordered_json& value, std::string* error) const {
    const std::string text = value.dump(2);
    const std::filesystem::path temporary = file.string() + ".tmp";
    auto fail = [&](const std::string& what) {
        if (error != nullptr) *error = what + " " + temporary.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create");
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return fail("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush");
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot rename");
    return true;
}

}  // namespace devbackend
