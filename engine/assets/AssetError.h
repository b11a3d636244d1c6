// The one error type for bad assets and scripts: it names the file, the place in it (a line or
// the JSON path of a node) and what is wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string where, std::string what)
        : std::runtime_error(Format(file, where, what)),
          file_(std::move(file)), where_(std::move(where)), problem_(std::move(what)) {}

    const std::string& File() const { return file_; }
    const std::string& Where() const { return where_; }
    const std::string& Problem() const { return problem_; }

private:
    static std::string Format(const std::string& file, const std::string& where, const std::string& what) {
        return file + (where.empty() ? "" : ": " + where) + ": " + what;
    }
    std::string file_, where_, problem_;
};

}  // namespace engine
