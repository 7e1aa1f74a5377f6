// Folder queries in the vocabulary of Windows.Storage: the files of one
// folder, found on a background thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct KvStorageFile
{
    std::wstring strName;         // with its extension
    std::wstring strDisplayName;  // without it
    std::wstring strPath;         // the program's (Windows) path
};

// Looks the folder up (a program path) and queries its files whose
// extension is one of the given ones (".bmp", letter case ignored), not
// searching sub-folders, ordered by name. The completion runs on a
// background thread with true and the files, or false when the folder does
// not exist or cannot be read.
using KvFileQueryCompletion = std::function<void(bool bOk, std::vector<KvStorageFile> files)>;
void KvQueryFolderFilesAsync(const std::wstring& strFolderPath, const std::vector<std::wstring>& fileTypes,
                             KvFileQueryCompletion fnCompletion);
