// The resource compiler: checks the resource scripts and writes the
// resource library's data (one C++ source holding every resource as bytes).
//   kvrc OUTPUT.cpp SCRIPT.kvr...
// Scripts are UTF-8; their text becomes the program's code page, and a
// character the code page lacks is an error, as is any script error.
#include "platform/afx/AfxCodePage.h"
#include "platform/win32/ui/WinResourceScript.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

bool readFile(const std::string& path, std::string& out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    std::ostringstream s;
    s << f.rdbuf();
    out = s.str();
    return true;
}

// UTF-8 to the code page, with the line of the first character it lacks.
bool toCodePage(const std::string& in, std::string& out, int& nBadLine)
{
    int line = 1;
    for (size_t i = 0; i < in.size();) {
        unsigned char c = (unsigned char)in[i];
        char32_t cp;
        int n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 4; }
        else { nBadLine = line; return false; }
        if (i + size_t(n) > in.size()) { nBadLine = line; return false; }
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (char32_t(in[i + size_t(k)]) & 0x3F);
        i += size_t(n);
        if (cp == '\n')
            ++line;
        int b = KvUnicodeToCp1252(cp);
        if (b < 0) { nBadLine = line; return false; }
        out.push_back(char(b));
    }
    return true;
}

void put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}

void addEntry(std::string& blob, const std::string& type, uint32_t id, const std::string& bytes)
{
    put32(blob, uint32_t(type.size()));
    blob += type;
    put32(blob, id);
    put32(blob, uint32_t(bytes.size()));
    blob += bytes;
}

} // namespace

int main(int argc, char** argv)
{
    // The resource library's data go under the names the library loader
    // looks for; the program's own under the names the framework reads.
    std::string symbol = "kv_resource_blob";
    if (argc > 2 && std::string(argv[1]) == "--program") {
        symbol = "kv_program_resource_blob";
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::cerr << "usage: kvrc [--program] OUTPUT.cpp SCRIPT.kvr...\n";
        return 2;
    }
    std::string allScript;
    std::vector<std::pair<std::string, std::pair<uint32_t, std::string>>> files;
    kvres::Script merged;
    for (int i = 2; i < argc; ++i) {
        std::string path = argv[i], raw, text, err;
        if (!readFile(path, raw)) {
            std::cerr << path << ": cannot be read\n";
            return 1;
        }
        int nBad = 0;
        if (!toCodePage(raw, text, nBad)) {
            std::cerr << path << ":" << nBad << ": a character the program's code page does not have\n";
            return 1;
        }
        // Each script on its own first (messages name the right file), then
        // all together (an id defined in two files is an error too).
        kvres::Script one;
        if (!kvres::parseScript(text, path, one, err) || !kvres::parseScript(text, path, merged, err)) {
            std::cerr << err << "\n";
            return 1;
        }
        std::string folder = path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
        for (const auto& f : one.files) {
            std::string bytes;
            if (!readFile(folder + f.strPath, bytes)) {
                std::cerr << path << ": " << f.strType << " " << f.nId << ": file " << f.strPath << " cannot be read\n";
                return 1;
            }
            files.push_back({f.strType, {f.nId, bytes}});
        }
        allScript += text;
        allScript += "\n";
    }
    std::string blob = std::string("KVRES1\0\0", 8);
    put32(blob, uint32_t(1 + files.size()));
    addEntry(blob, "SCRIPT", 0, allScript);
    for (const auto& f : files)
        addEntry(blob, f.first, f.second.first, f.second.second);

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by kvrc from the resource scripts; do not edit.\n";
    out << "extern \"C\" __attribute__((visibility(\"default\"))) const unsigned char " << symbol << "[] = {\n";
    for (size_t i = 0; i < blob.size(); ++i) {
        out << unsigned((unsigned char)blob[i]) << ',';
        if (i % 32 == 31)
            out << '\n';
    }
    out << "};\n";
    out << "extern \"C\" __attribute__((visibility(\"default\"))) const unsigned int " << symbol << "_size = " << blob.size() << ";\n";
    return out ? 0 : 1;
}
