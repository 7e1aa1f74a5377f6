// Every reader of outside input as one call over bytes, in a process made
// ready as the test programs are: drive, settings and temporary folders of
// its own, the program's resources, and the test driver ending each message
// box and dialog at once. The fuzzers feed these calls; a test replays the
// inputs that once crashed or hung one of them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvfuzz
{
using FnRead = void (*)(const uint8_t* pData, size_t nSize);

struct Reader
{
    const char* pszName;  // the fuzzer's and the input folder's name
    FnRead fnRead;
};

// The readers, ending with a null entry.
extern const Reader aReaders[];
const Reader* pFindReader(const char* pszName);

// Makes the process ready once; later calls do nothing.
void vPrepare();

// Byte 0 chooses the reader: bit 7 the template reader, bit 0 a quiet read,
// bit 1 a viewer package's project file, bit 2 a preview read. The rest is
// the project file. A read that succeeds is written back.
void vReadProject(const uint8_t* pData, size_t nSize);
// The number of truss types the project reader's document holds between
// inputs (its type catalogue), and the number it held when it was made.
int nProjectWorldTypes();
int nFreshProjectWorldTypes();
// The text of a truss design file, read as D:\JOBS\HOUSE\T1.zqi: its
// geometry, its designed members and details, and its plates.
void vReadDesignFile(const uint8_t* pData, size_t nSize);
// A design script imported into a new project with a plan window.
void vReadDesignScript(const uint8_t* pData, size_t nSize);
// An INI file read section by section and key by key, through the plain
// profile functions, the program's counted lists and the profile cache.
void vReadProfile(const uint8_t* pData, size_t nSize);
// A zip archive (a viewer package, project archive) unpacked below a folder.
void vUnpackArchive(const uint8_t* pData, size_t nSize);
// A DXF drawing read as a picture object, fitted to a box and drawn.
void vReadDxfPicture(const uint8_t* pData, size_t nSize);
// A page's XAML markup (UTF-8) loaded into a user control.
void vLoadXamlMarkup(const uint8_t* pData, size_t nSize);
// What another program left in an inter-process message area (the bytes
// are the area, of their own size), received as the running program
// receives a file handed over by a second copy.
void vReceiveHandOver(const uint8_t* pData, size_t nSize);
} // namespace kvfuzz
