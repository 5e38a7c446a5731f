/*
 * Loads a whole regular file into a string under a size bound. The checks go from the kind of file
 * to its reported size to the bytes really read, and the caller's string is assigned only at the
 * end, so a failure leaves it untouched.
 */
#include "engine/json/JsonUtility.h"

#include <fstream>
#include <system_error>

namespace engine {

JsonResult JsonUtility::ReadTextFile(const std::filesystem::path& file, std::string& text, std::size_t maxBytes)
{
    const std::string name = file.string();
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return JsonResult::Failure(name + ": cannot be read");
    if (std::filesystem::is_directory(status)) return JsonResult::Failure(name + ": is a directory, not a file");
    if (!std::filesystem::is_regular_file(status)) return JsonResult::Failure(name + ": is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return JsonResult::Failure(name + ": cannot be read");
    if (size > maxBytes)
        return JsonResult::Failure(name + ": is " + std::to_string(size) + " bytes, over the limit of " +
                                   std::to_string(maxBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) return JsonResult::Failure(name + ": cannot be read");
    // One byte more than the limit tells a file that grew since its size was taken.
    std::string content(static_cast<std::size_t>(size) + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // Asking for one byte too many normally ends in eof and fail, so only bad() signals an error
    // here.
    if (in.bad()) return JsonResult::Failure(name + ": cannot be read");
    // Drops the spare byte: a 10-byte file is read into 11 and cut back to 10.
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > maxBytes)
        return JsonResult::Failure(name + ": is over the limit of " + std::to_string(maxBytes) + " bytes");
    text = std::move(content);
    return {};
}

} // namespace engine
