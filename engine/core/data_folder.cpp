#include "engine/core/data_folder.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "engine/core/file_util.h"

namespace eng {

namespace fs = std::filesystem;

std::string dataFolderProblem(const fs::path& dir) {
    std::error_code ec;
    auto status = fs::status(dir, ec);
    if (status.type() != fs::file_type::not_found && !fs::is_directory(status))
        return "the data folder " + dir.string() + " is not a folder";
    if (!fs::is_directory(status) && !fs::create_directories(dir, ec) && ec)
        return "the data folder " + dir.string() + " cannot be created: " + ec.message();
    fs::path probe = dir / (".write-test-" + std::to_string(::getpid()));
    try {
        writeFileAtomic(probe, "");
    } catch (const std::exception& e) {
        std::string why = e.what();
        // Keep the reason only: the probe's own name means nothing to the player.
        if (auto colon = why.rfind("': "); colon != std::string::npos) why = why.substr(colon + 3);
        return "the data folder " + dir.string() + " cannot be written: " + why;
    }
    fs::remove(probe, ec);
    fs::path id = dir / "device_id";
    auto idType = fs::symlink_status(id, ec).type();
    if (idType == fs::file_type::not_found) return {};
    if (idType != fs::file_type::regular) return id.string() + " is not a file";
    if (::access(id.c_str(), R_OK) != 0) return id.string() + " cannot be read: " + std::strerror(errno);
    return {};
}

}  // namespace eng
