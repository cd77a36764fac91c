/*
 * Reads and writes JSON state so that a failed step does not cost the contents already there. Load
 * passes a parsed object to the caller's function, or renames an unusable file out of the way so
 * that the next Store does not overwrite it. Store writes the new text to a temporary neighbour
 * and swaps it in with a rename as its last step.
 */
#include "devbackend/StateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace devbackend {

namespace {

// Moves `file` to the first free name of "<file>.unreadable", "<file>.unreadable.1", ...; never
// over an existing file. The name it went to, or nothing (errno says why).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    // Tries at most 100 names, from ".unreadable" to ".unreadable.99"; a taken name shows as
    // EEXIST and leads to the next one.
    for (int n = 0; n < 100; ++n) {
        const std::filesystem::path aside = file.string() + ".unreadable" + (n == 0 ? "" : "." + std::to_string(n));
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
        // A file system without the no-replace rename: a second link never replaces either.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            if (::unlink(file.c_str()) == 0) return aside;
            // Saved because the unlink below may overwrite errno, which Load puts into its
            // message.
            const int failed = errno;
            ::unlink(aside.c_str());
            errno = failed;
            return std::nullopt;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

}  // namespace

bool StateFile::Load(const std::function<void(const nlohmann::ordered_json&)>& apply, std::string* error,
                     std::string* notice) const {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    const bool read = in && !in.bad();
    // With exceptions off, malformed text parses to a discarded value, so an unreadable file and a
    // malformed one take the same path below.
    const nlohmann::ordered_json json = read ? nlohmann::ordered_json::parse(text.str(), nullptr, false)
                                             : nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    if (!json.is_discarded() && json.is_object()) {
        apply(json);
        return true;
    }
    const std::string why = read ? "it is not a JSON object" : "it cannot be read";
    if (const auto aside = MoveAside(file)) {
        if (notice != nullptr)
            *notice = file.string() + " could not be used (" + why + "); it is kept as " + aside->string() +
                      " and the state starts empty";
        return true;
    }
    if (error != nullptr)
        *error = file.string() + " could not be used (" + why + ") nor moved aside (" + std::strerror(errno) +
                 "); it is left as it is";
    return false;
}

bool StateFile::Store(const nlohmann::ordered_json& value, std::string* error) const {
    const std::string text = value.dump(2);
    const std::filesystem::path temporary = file.string() + ".tmp";
    // Composes the message before removing the temporary file, as the unlink may change errno. The
    // state file itself is not touched.
    auto fail = [&](const std::string& what) {
        if (error != nullptr) *error = what + " " + temporary.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create");
    size_t done = 0;
    // A write may take only part of the text: if 4096 of 10000 bytes go out, the next turn offers
    // the other 5904. An interrupted call is repeated, and a result of 0 counts as failure so that
    // the loop cannot spin.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return fail("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    // The data has to reach the disk before the rename; otherwise a crash could leave the final
    // name on incomplete contents.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush");
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot rename");
    return true;
}

}  // namespace devbackend
