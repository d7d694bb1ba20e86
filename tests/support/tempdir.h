#pragma once
// A fresh directory, current for the life of a test: the file dialogs change
// the process's current directory, and the next test must not start there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class intempdir {
public:
    fs::path dir;

    intempdir() : saved_(fs::current_path())
    {
        std::string pattern = (fs::temp_directory_path() / "kt63test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
        dir = fs::canonical(pattern);
        fs::current_path(dir);
    }
    ~intempdir()
    {
        fs::current_path(saved_);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    intempdir(const intempdir&) = delete;
    intempdir& operator=(const intempdir&) = delete;

    // The way the dialogs show a directory: C:\tmp\kt63test-abc.
    static std::string dosform(const fs::path& p)
    {
        std::string s = p.string();
        for (char& c : s) {
            if (c == '/') c = '\\';
        }
        return "C:" + s;
    }

    // Everything below dir: each regular file's bytes by its relative name,
    // anything else by its kind (reading a FIFO would block).
    std::map<std::string, std::string> contents() const
    {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            std::string name = e.path().lexically_relative(dir).string();
            out[name] = e.is_symlink() ? "<link>" : e.is_regular_file() ? readbytes(e.path())
                        : e.is_directory() ? "<dir>" : "<other>";
        }
        return out;
    }

    static std::string readbytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void writebytes(const fs::path& p, const std::string& bytes)
    {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }

private:
    fs::path saved_;
};
