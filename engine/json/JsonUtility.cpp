#include "engine/json/JsonUtility.h"

#include <fstream>
#include <sstream>

namespace engine {

bool JsonUtility::ReadTextFile(const std::filesystem::path& file, std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

} // namespace engine
