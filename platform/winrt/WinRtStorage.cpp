/*
 * Lists the files of one folder on a background thread and hands them to a completion. The
 * caller's thread converts the program path to a host path; the detached thread runs aQuery and
 * then the completion, so the completion must do its own hand-over to the UI thread.
 */
#include "platform/winrt/WinRtStorage.h"

#include "platform/win32/WinPath.h"

#include <QDir>
#include <QString>

#include <thread>

namespace kvStorage {

std::vector<KvStorageFile> aQuery(const std::string& strHostFolder, const std::vector<std::wstring>& fileTypes, bool& bOk)
{
    std::vector<KvStorageFile> files;
    QDir dir(QString::fromStdString(strHostFolder));
    bOk = !strHostFolder.empty() && dir.exists() && dir.isReadable();
    if (!bOk)
        return files;
    QStringList filters;
    // ".bmp" becomes the pattern "*.bmp". With no types given the filter list stays empty, and
    // QDir then returns files of every name.
    for (const std::wstring& strType : fileTypes)
        filters << QStringLiteral("*") + QString::fromStdWString(strType);
    const QFileInfoList entries = dir.entryInfoList(filters, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : entries) {
        KvStorageFile f;
        f.strName = fi.fileName().toStdWString();
        // Just the last extension is removed: "a.tar.gz" is shown as "a.tar".
        f.strDisplayName = fi.completeBaseName().toStdWString();
        const std::string strHostPath = fi.absoluteFilePath().toStdString();
        for (unsigned char c : KvToProgramPath(strHostPath.c_str()))
            f.strPath += wchar_t(c);
        files.push_back(std::move(f));
    }
    return files;
}

} // namespace kvStorage

void KvQueryFolderFilesAsync(const std::wstring& strFolderPath, const std::vector<std::wstring>& fileTypes,
                             KvFileQueryCompletion fnCompletion)
{
    // Program paths are Windows-1252 text; wider characters name no folder.
    std::string strProgramPath;
    for (wchar_t c : strFolderPath)
        strProgramPath += char(c < 256 ? c : '?');
    const std::string strHostFolder = strProgramPath.empty() ? std::string() : KvToHostPath(strProgramPath.c_str());
    // The thread outlives this call, so it captures copies of the folder and types and takes over
    // the completion.
    std::thread([strHostFolder, fileTypes, fn = std::move(fnCompletion)] {
        bool bOk = false;
        std::vector<KvStorageFile> files = kvStorage::aQuery(strHostFolder, fileTypes, bOk);
        if (fn)
            fn(bOk, std::move(files));
    }).detach();
}
