#include "runtime/SysReport.h"

#include "app/DpiScale.h"
#include "app/KapDoc.h"
#include "dialogs/SysInfo.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinSysInfo.h"
#include "platform/win32/WinTime.h"
#include "platform/win32/ui/WinDisplay.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/PathHelpers.h"
#include "printing/TextHelpers.h"
#include "project/SettingsResolver.h"
#include "runtime/CrashLog.h"
#include "runtime/FindFile.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include <cstring>
#include <memory>
#include <vector>

namespace kvsysreport {

// The document learns its stored job folder later than this report; until
// then the folder of its project path stands for it.
template <class TDoc>
CString strJobFolderOf(TDoc* pDoc)
{
    if constexpr (requires { pDoc->strGetJobFolder(); })
        return pDoc->strGetJobFolder();
    else
    {
        CString strPath = pDoc->GetPathName();
        CString strLower = strPath;
        strLower.MakeLower();
        for (const char* pszExt : {".kqp", ".kqv", ".$$$"})
        {
            if (strLower.Right(4) == pszExt)
                return strPath.Left(strPath.ReverseFind('\\') + 1);
        }
        return CString();
    }
}

void vWriteString(const CString& strFile, LPCTSTR lpszSection, LPCTSTR lpszKey, const CString& strValue)
{
    bWriteProfileString(lpszSection, lpszKey, strValue, strFile);
}

void vWriteDrives(const CString& strFile)
{
    const DWORD nMask = GetLogicalDrives();
    for (int nDrive = 0; nDrive < 26; ++nDrive)
    {
        if (!(nMask & (1u << nDrive)))
            continue;
        CString strRoot;
        strRoot.Format("%c:\\", 'A' + nDrive);
        const UINT nType = GetDriveType(strRoot);
        if (nType != DRIVE_FIXED && nType != DRIVE_REMOTE)
            continue;
        CString strValue = nType == DRIVE_FIXED ? "Fixed drive" : "Network drive";
        ULARGE_INTEGER available {}, total {}, free {};
        if (GetDiskFreeSpaceEx(strRoot, &available, &total, &free))
        {
            const float fFree = float(free.QuadPart >> 20) * (1.0f / 1024.0f);
            const float fTotal = float(total.QuadPart >> 20) * (1.0f / 1024.0f);
            CString strSpace;
            strSpace.Format(",Free space %.2f GB,Total size %.2f GB", double(fFree), double(fTotal));
            strValue += strSpace;
        }
        else
            strValue += ", Unable to determine free space.";
        CString strKey;
        strKey.Format("%c", 'A' + nDrive);
        vWriteString(strFile, "Drives", strKey, strValue);
    }
}

void vWriteGraphics(const CString& strFile)
{
    DISPLAY_DEVICE device {};
    device.cb = sizeof(device);
    for (DWORD i = 0; EnumDisplayDevicesA(nullptr, i, &device, 0); ++i)
    {
        if (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP)
        {
            CString strKey = "Primary adapter";
            if (!(device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE))
                strKey.Format("Adapter %i", int(i + 1));
            vWriteString(strFile, "Graphics", strKey, device.DeviceString);
        }
        device = DISPLAY_DEVICE {};
        device.cb = sizeof(device);
    }
    CString strValue;
    strValue.Format("%i x %i", GetSystemMetrics(SM_CXSCREEN), nGetSystemMetricsDpi(SM_CYSCREEN));
    vWriteString(strFile, "Graphics", "Resolution", strValue);
    strValue.Format("%i DPI", int(nGetDpi()));
    vWriteString(strFile, "Graphics", "DPI", strValue);
}

void vWriteMachine(const CString& strFile, const CSysInfo& info)
{
    CString strValue;
    strValue.Format("%li %%", long(info.m_nMemoryLoad));
    vWriteString(strFile, "Memory", "MemoryLoad", strValue);
    strValue.Format("%li kB", info.nGetProcessMemoryKb());
    vWriteString(strFile, "Memory", "ProcessMemoryUsage", strValue);
    strValue.Format("%li kB", long(DWORD(info.m_nTotalPhys >> 10)));
    vWriteString(strFile, "Memory", "TotalPhysicalMemory", strValue);
    strValue.Format("%llu kB", (unsigned long long)(info.m_nAvailPhys >> 10));
    vWriteString(strFile, "Memory", "AvailablePhysicalMemory", strValue);
    strValue.Format("%llu kB", (unsigned long long)(info.m_nTotalVirtual >> 10));
    vWriteString(strFile, "Memory", "TotalVirtualMemory", strValue);
    strValue.Format("%llu kB", (unsigned long long)(info.m_nAvailVirtual >> 10));
    vWriteString(strFile, "Memory", "AvailableVirtualMemory", strValue);

    CString strName = info.m_strProcessorName;
    strName.TrimLeft(' ');
    vWriteString(strFile, "CPU", "Name", strName);
    vWriteString(strFile, "CPU", "Identifier", info.m_strProcessorIdentifier);
    vWriteString(strFile, "CPU", "VendorIdentifier", info.m_strProcessorVendor);
    bWriteProfileLong("CPU", "NumberOfCPU", long(info.m_nProcessors), strFile);
    strValue.Format("%liMHz", long(info.m_nProcessorSpeed));
    vWriteString(strFile, "CPU", "Speed", strValue);

    bWriteProfileLong("InternetExplorer", "MajorVersion", long(info.m_anBrowserVersion[0]), strFile);
    bWriteProfileLong("InternetExplorer", "MinorVersion", long(info.m_anBrowserVersion[1]), strFile);
    bWriteProfileLong("InternetExplorer", "Build", long(info.m_anBrowserVersion[2]), strFile);
    bWriteProfileInt("Login", "Administrator", info.m_bAdministrator ? 1 : 0, strFile);
}

// The program's folders, then the truss design program's.
std::vector<CString> vecFoldersToList()
{
    std::vector<CString> entries = {strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_EXE),
                                    strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM),
                                    strGetSetting(SETTING_SECTION_DIRECTORIES, 4)};
    CString strZolExe = strGetSetting(SETTING_SECTION_ZOL_ENV, 4);
    strZolExe.TrimRight('\\');
    strZolExe.MakeLower();
    if (strZolExe.Find(".exe") >= 0)
        strZolExe = strGetDir(strZolExe);
    entries.push_back(strZolExe);

    const CString strZolIni = strGetZolIniPath(TRUE);
    CString strZol2 = strGetProfileString("ENV", "ZOL2", "", strZolIni);
    if (!strZol2.IsEmpty())
        entries.push_back(strZol2);
    char szSections[4096] = {};
    GetPrivateProfileSectionNames(szSections, sizeof(szSections), strZolIni);
    CStringArray aSections;
    vMultiSzToArray(szSections, aSections);
    for (INT_PTR i = 0; i < aSections.GetSize(); ++i)
    {
        CString strSection = aSections[i];
        strSection.MakeUpper();
        if (strSection == "ENV" || strSection.Left(3) != "ENV")
            continue;
        CString strValue = strGetProfileString(strSection, "ZOL2", "", strZolIni);
        if (!strValue.IsEmpty())
            entries.push_back(strValue);
    }
    return entries;
}

CString strAttributeLetters(DWORD dwAttributes)
{
    CString str = "    ";
    if (dwAttributes & FILE_ATTRIBUTE_ARCHIVE)
        str.SetAt(0, 'A');
    if (dwAttributes & FILE_ATTRIBUTE_SYSTEM)
        str.SetAt(1, 'S');
    if (dwAttributes & FILE_ATTRIBUTE_HIDDEN)
        str.SetAt(2, 'H');
    if (dwAttributes & FILE_ATTRIBUTE_READONLY)
        str.SetAt(3, 'R');
    return str;
}

CString strFileLine(const CString& strPath, const CString& strRelative)
{
    CString strLine;
    WIN32_FILE_ATTRIBUTE_DATA data {};
    if (!GetFileAttributesEx(strPath, GetFileExInfoStandard, &data))
    {
        // Nothing of another file may stand in for what cannot be read.
        strLine.Format("  %-16s %s %10s bytes %-20s", "(no status)", "    ", "-", (LPCTSTR)strRelative);
        return strLine;
    }
    const CString strTime = strFormatTime(KvFileTimeToUnixTime(data.ftLastWriteTime), "%Y-%m-%d %H:%M");
    const long long nSize = (long long)(((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow);
    CString strVersion;
    CString strExt = strGetExtension(strPath);
    strExt.MakeUpper();
    if (strExt == "DLL" || strExt == "EXE" || strExt == "OCX")
    {
        long nMajor, nMinor, nBuild, nRevision;
        DWORD nFileSize;
        if (bGetFileVersion(strPath, nMajor, nMinor, nBuild, nRevision, nFileSize)
            && (nMajor || nMinor || nBuild || nRevision))
            strVersion.Format("%li.%li.%li.%li", nMajor, nMinor, nBuild, nRevision);
    }
    strLine.Format("  %s %s %10lld bytes %-20s %s", (LPCTSTR)strTime, (LPCTSTR)strAttributeLetters(data.dwFileAttributes),
                   nSize, (LPCTSTR)strRelative, (LPCTSTR)strVersion);
    return strLine;
}

} // namespace kvsysreport

using namespace kvsysreport;

void vListFolder(CString strFolder, const CString& strReportPath, bool bRecursive, CString strRoot,
                 CStringArray* pLines)
{
    strFolder.TrimRight('\\');
    std::unique_ptr<CStringArray> pOwnLines;
    if (!pLines)
    {
        pOwnLines = std::make_unique<CStringArray>();
        pLines = pOwnLines.get();
        strRoot = strFolder + "\\";
    }

    CGFindFile files(strFolder + "\\*.*");
    CString strName, strPath;
    while (files.bFindNext(strName, &strPath))
    {
        CString strFull = strFolder + "\\" + strName;
        pLines->Add(strFileLine(strFull, strFull.Mid(strRoot.GetLength())));
    }

    if (bRecursive)
    {
        CGFindDir dirs(strFolder + "\\*.");
        while (dirs.bFindNext(strName))
        {
            // Only names without a dot, as the pattern means on Windows.
            if (strName.Find('.') >= 0)
                continue;
            vListFolder(strFolder + "\\" + strName, strReportPath, bRecursive, strRoot, pLines);
        }
    }

    if (!pOwnLines)
        return;
    CFile file;
    if (!file.Open(strReportPath, CFile::modeWrite | CFile::modeNoTruncate | CFile::shareDenyWrite))
        return;
    try
    {
        file.SeekToEnd();
        CString strHeader = strFolder;
        strHeader.MakeUpper();
        CString strText = "\r\n[" + strHeader + "]\r\n";
        for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
            strText += pLines->GetAt(i) + "\r\n";
        file.Write((LPCTSTR)strText, UINT(strText.GetLength()));
        file.Close();
    }
    catch (CException* pException)
    {
        pException->Delete();
    }
}

void vWriteSystemReport(const CString& strReportPath)
{
    DeleteFile(strReportPath);

    CKapDoc* pDoc = pGetActiveDoc();
    vWriteString(strReportPath, "Project", "Path", pDoc ? strJobFolderOf(pDoc) : CString("<Unable to determine>"));

    CSysInfo info;
    info.vCollect();
    vWriteString(strReportPath, "OperatingSystem", "Name", info.m_strWindowsName);
    bWriteProfileLong("OperatingSystem", "MajorVersion", long(info.m_nMajorVersion), strReportPath);
    bWriteProfileLong("OperatingSystem", "MinorVersion", long(info.m_nMinorVersion), strReportPath);
    bWriteProfileLong("OperatingSystem", "Build", long(info.m_nBuild), strReportPath);
    bWriteProfileLong("OperatingSystem", "ServicePack", long(info.m_nServicePack), strReportPath);

    vWriteDrives(strReportPath);
    vWriteGraphics(strReportPath);
    vWriteMachine(strReportPath, info);

    for (const CString& strEntry : vecFoldersToList())
    {
        CStringArray aFolders;
        vSplitByString(strEntry, ";", aFolders);
        for (INT_PTR i = 0; i < aFolders.GetSize(); ++i)
        {
            CString strFolder = aFolders[i];
            strFolder.MakeUpper();
            strFolder.TrimRight('\\');
            // An empty piece would list the current drive's root.
            if (!strFolder.IsEmpty())
                vListFolder(strFolder, strReportPath, true, CString(), nullptr);
        }
    }
}
