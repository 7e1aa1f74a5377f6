// The utility library's file and folder services: job and cache folder
// names, new temporary folders, folder listings, display texts of file
// sizes and times, and a set of numbered flags.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/brelutils/BitFlags.h"

#include <cstdint>

class CStringArray;

// The name of the folder that holds the project file ("C:\jobs\Barn\Barn.kqp"
// gives "Barn"); empty for a bare file name.
CString GetJobFolderName(const CString& strPath);
// A folder name of 16 hexadecimal digits derived from the source folder,
// the same for every spelling of it (case, trailing "\").
CString GetHashedFolderName(const CString& strFolder);
// The path of a folder inside the temporary folder that does not exist yet;
// the caller creates it.
CString NewTempFolder();
// Appends the names (not paths) of the folder's entries that end in the
// extension (compared without regard to case), in name order.
void GetFilesFromFolder(const CString& strFolder, const CString& strExtension, CStringArray& arNames);
// "512 Bytes", "1.5 KB", "2.0 MB", "3.2 GB" (binary units).
CString GetFormattedFileSize(uint64_t nSize);
// The local date and time "2026-12-15 14:05".
CString GetFormattedFileTime(int64_t tTime);
// Converts between a file of the production system (Quillet: ".HMM", or
// ".DXX" when bHmm is false) and the program's files: with bImport the file
// named becomes an import file beside it, its last three letters "KQI".
// The file is taken in the folder unless its name is a full path. The
// model import/export program does the conversion, and the call waits for
// it; true when it succeeded (for an import: when the import file is there).
// The program is strProgram, a full path, when given; else it is looked for
// beside this program and on the search path.
bool QuilletFileIO(bool bImport, const CString& strFolder, const CString& strFile, bool bHmm,
                   const CString& strProgram = CString());
