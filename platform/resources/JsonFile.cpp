#include "platform/resources/JsonFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

// Picks the largest unit that divides the number exactly, so a limit is never rounded in a
// message: 67108864 gives "64 MiB", 65536 gives "64 KiB" and 1536 stays "1536 bytes". The lower
// bounds keep 0, which any unit divides, at "0 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// Builds the document from the parser's events. The library's own builder looks every key up in
// the ordered object it fills, which makes an object of n keys cost n^2; members are appended here
// and checked for repeats once, when the object closes.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    DocumentBuilder(Json& root, const JsonLimits& limits) : root_(root), limits_(limits) {}

    // Place returns the address of the stored value, which is never null, so as a bool it tells
    // the parser to go on.
    bool null() { return Place(Json(nullptr)); }
    bool boolean(bool value) { return Place(Json(value)); }
    bool number_integer(number_integer_t value) { return Place(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Place(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Place(Json(value)); }
    bool string(string_t& value) { return Place(Json(std::move(value))); }
    bool binary(binary_t&) { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    // Runs before the member's value is read, so only members already stored are counted: with a
    // limit of 10000, the 10001st key stops the parse. The name waits in the frame until Place
    // stores the value under it.
    bool key(string_t& key) {
        if (Members(*open_.back().value).size() >= limits_.maxKeys)
            return Fail("an object with more than " + std::to_string(limits_.maxKeys) + " members");
        open_.back().key = std::move(key);
        return true;
    }
    bool end_object() {
        if (const std::string* repeated = RepeatedKey(Members(*open_.back().value))) {
            const std::string key = *repeated;
            return Fail("the key \"" + key + "\" is written twice in one object");
        }
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() {
        open_.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        position_ = position;
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error..." keeps
        // only what a person needs: the place is added by the caller.
        if (what.rfind("[json.exception.", 0) == 0)
            if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        if (what.rfind("parse error", 0) == 0)
            if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        message_ = what;
        return false;
    }

    // The library's syntax errors come with a byte offset; the builder's own with a path.
    std::size_t Position() const { return position_; }
    bool HasPosition() const { return position_ != std::string::npos; }
    const std::string& Message() const { return message_; }

private:
    struct Frame {
        Json* value;
        std::string key; // of the member being read, in an object
    };
    using MemberList = Json::object_t::Container;

    // Gives the members as the plain container underneath, so that emplace_back appends without a
    // key lookup; finding repeats is then up to RepeatedKey.
    static MemberList& Members(Json& object) { return object.get_ref<Json::object_t&>(); }

    static const std::string* RepeatedKey(const MemberList& members) {
        if (members.size() < 2) return nullptr;
        if (members.size() <= 8) {
            for (std::size_t i = 0; i < members.size(); ++i)
                for (std::size_t j = i + 1; j < members.size(); ++j)
                    if (members[i].first == members[j].first) return &members[i].first;
            return nullptr;
        }
        // Sorting pointers leaves the members in their written order. Equal keys end up side by
        // side, so one pass over neighbours finds a repeat.
        std::vector<const std::string*> keys;
        keys.reserve(members.size());
        for (const auto& m : members)
            keys.push_back(&m.first);
        std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return *a < *b; });
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (*keys[i] == *keys[i - 1]) return keys[i];
        return nullptr;
    }

    // Where the builder is: "objects[3].children[0]"; empty at the top. With `slot`, the place the
    // next value would take in the innermost container, else that container itself.
    std::string Path(bool slot) const {
        std::string path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Frame& o = open_[i];
            const bool innermost = i + 1 == open_.size();
            if (innermost && !slot) break;
            // In an outer array the open child is already stored, so its index is size() - 1; in
            // the innermost one the next value would land at size(). Inside the second element of
            // "objects" the path is "objects[1]"; a third element refused for its depth gives
            // "objects[2]".
            if (o.value->is_array()) {
                path += "[" + std::to_string(innermost ? o.value->size() : o.value->size() - 1) + "]";
            } else {
                if (!path.empty()) path += '.';
                path += o.key;
            }
        }
        return path;
    }

    // Returns false in every case, so a handler can return it directly and end the parse.
    // position_ stays npos, which tells ParseJsonText not to put a line and column before the
    // message.
    bool Fail(const std::string& message, bool slot = false) {
        const std::string path = Path(slot);
        message_ = path.empty() ? message : path + ": " + message;
        return false;
    }

    // Puts a value where the parser is: the document, the next element or the member just named.
    Json* Place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back().value;
        if (parent.is_array()) {
            auto& elements = parent.get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        MemberList& members = Members(parent);
        members.emplace_back(open_.back().key, std::move(value));
        return &members.back().second;
    }

    bool Open(Json&& container) {
        // Tested before anything is stored: with maxDepth 256, 256 containers may be open at once
        // and the next is refused.
        if (static_cast<int>(open_.size()) >= limits_.maxDepth)
            return Fail("nested deeper than " + std::to_string(limits_.maxDepth) + " levels", true);
        // The parent is not touched again until this container closes, so the pointer stays valid.
        open_.push_back({Place(std::move(container)), {}});
        return true;
    }

    Json& root_;
    const JsonLimits& limits_;
    std::vector<Frame> open_;
    std::size_t position_ = std::string::npos;
    std::string message_;
};

std::string LineAndColumn(const std::string& text, std::size_t position) {
    const std::size_t at = std::min<std::size_t>(position == 0 ? 0 : position - 1, text.size());
    int line = 1, col = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

} // namespace

bool ParseJsonText(const std::string& text, Json& out, std::string& error, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        error = "larger than " + SizeText(limits.maxBytes) + ", the most it may hold";
        return false;
    }
    // Built aside, so `out` keeps its old value when the parse fails.
    Json doc;
    DocumentBuilder builder(doc, limits);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                             /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        // The parser reports through the builder; only running out of memory gets here.
        error = std::string("cannot be read: ") + e.what();
        return false;
    }
    if (!ok) {
        error = builder.HasPosition() ? LineAndColumn(text, builder.Position()) + ": " + builder.Message()
                                      : builder.Message();
        return false;
    }
    out = std::move(doc);
    return true;
}

bool ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text,
                  std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path.string() + ": is a directory, not a file";
        return false;
    }
    // Without O_NONBLOCK a named pipe with no writer blocks in open for ever; a device or a pipe is
    // refused before anything is read from it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = path.string() + ": cannot be opened (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = path.string() + ": is not a regular file (a pipe, a device or a socket)";
        return false;
    }
    text.clear();
    // Read in pieces, so that a file that grows while it is read stops at the limit.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = path.string() + ": cannot be read (" + std::strerror(errno) + ")";
            ::close(fd);
            text.clear();
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {
            error = path.string() + ": larger than " + SizeText(maxBytes) + ", the most it may hold";
            ::close(fd);
            text.clear();
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool WriteTextFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& error) {
    const std::filesystem::path temporary = TemporaryFileFor(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    if (!ok) error = std::strerror(errno);
    ok = std::fclose(file) == 0 && ok;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temporary, path, ec);
        if (ec) error = ec.message();
        ok = !ec;
    }
    if (!ok) std::filesystem::remove(temporary, ec);
    return ok;
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp-" + std::to_string(::getpid());
    return temporary;
}

bool FileExists(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    // Absence is an ordinary answer, not an error. `error` is never cleared here, so a caller that
    // tests it must pass an empty string.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        error = path.string() + ": " + ec.message();
    return exists && !ec;
}

bool ParseJsonFile(const std::filesystem::path& path, Json& out, std::string& error,
                   const JsonLimits& limits) {
    std::string text;
    if (!ReadTextFile(path, limits.maxBytes, text, error)) return false;
    std::string detail;
    // ReadTextFile has already put the path in its message; ParseJsonText knows of no file, so the
    // path is added here.
    if (!ParseJsonText(text, out, detail, limits)) {
        error = path.string() + ": " + detail;
        return false;
    }
    return true;
}

} // namespace Engine
