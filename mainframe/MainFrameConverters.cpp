// Drawings of other programs reach the project through outside converters:
// a single file goes on the converter's command line, DXF and DWG drawings
// go as a batch listed in the conversion settings file.
#include "app/IniSwitches.h"
#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "dialogs/FileDialogEx.h"
#include "mainframe/DwgConverter.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinProfile.h"
#include "printing/PathHelpers.h"
#include "runtime/Folders.h"
#include "runtime/SettingsFiles.h"

namespace kvframeconverters
{
enum : BYTE { KIND_PROJECT = 0, KIND_DESIGN_FILE, KIND_ARCHIVE, KIND_DXF, KIND_DWG, KIND_MACRO, KIND_OTHER };
constexpr UINT IDS_CONVERTER_LANGUAGE = 62238;
constexpr UINT IDS_BRAND = 65140;
constexpr LPCTSTR pszNoDwgConverter =
    "DWG drawings cannot be converted on this computer: the DWG conversion component is not installed.";

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strReplaceExtension(const CString& strPath, LPCTSTR pszExtension)
{
    const int nDot = strPath.ReverseFind('.');
    return (nDot > strPath.ReverseFind('\\') ? strPath.Left(nDot) : strPath) + pszExtension;
}

// The INI switches go along only when the program itself was given them.
CString strOptions()
{
    CString strOptions = strGetIniSwitches();
    if (strLoad(IDS_BRAND) == "BREL")
        strOptions += " /BREL";
    return strOptions;
}

// The converter reads its batch from its own settings file: every file by
// number and their count.
void vWriteBatch(const CStringArray& aFiles)
{
    const CString strIni = strGetConvIniPath();
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
    {
        CString strKey;
        strKey.Format("File%d", int(i));
        WritePrivateProfileString("Batch", strKey, aFiles[i], strIni);
    }
    CString strCount;
    strCount.Format("%d", int(aFiles.GetSize()));
    WritePrivateProfileString("Batch", "Files", strCount, strIni);
}

CString strConverterProgram() { return strCombinePath(strGetDirectory("Exe"), CString("dev_ezez.exe")); }

// What a failed call on the DWG component says: the system's words for the
// code, else the number of a component's own error, else the code.
CString strComErrorText(HRESULT hr)
{
    char szText[512] = {};
    CString strText;
    if (FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, DWORD(hr), 0, szText,
                      sizeof szText, nullptr) != 0)
    {
        strText = szText;
        if (strText.Right(2) == "\r\n")
            strText = strText.Left(strText.GetLength() - 2);
        else if (strText.Right(1) == "\n")
            strText = strText.Left(strText.GetLength() - 1);
        return strText;
    }
    const DWORD dwCode = DWORD(hr);
    if (dwCode >= 0x80040200u && dwCode <= 0x8004FFFFu && (dwCode & 0xFFFFu) > 0x200u)
        strText.Format("IDispatch error #%d", int(dwCode & 0xFFFFu) - 0x200);
    else
        strText.Format("Unknown error 0x%0lX", static_cast<unsigned long>(dwCode));
    return strText;
}

HRESULT hrCallWithPath(IDwgConverter* pConverter, HRESULT (IDwgConverter::*pfnCall)(BSTR), const CString& strPath)
{
    BSTR bstrPath = SysAllocString(KvToUtf16(strPath).c_str());
    const HRESULT hr = (pConverter->*pfnCall)(bstrPath);
    SysFreeString(bstrPath);
    return hr;
}

// The DWG drawings saved as DXF drawings beside them by the component, by
// the names of the DXF drawings it saved; false when it cannot be made. An
// error of the component stops the round with its message; what was saved
// before it stays.
bool bConvertDwgDrawings(const CStringArray& aFiles, CStringArray& aSaved)
{
    IDwgConverter* pConverter = nullptr;
    if (FAILED(CoCreateInstance(CLSID_DWG_CONVERTER, nullptr, CLSCTX_ALL, IID_DWG_CONVERTER,
                                reinterpret_cast<void**>(&pConverter))) ||
        pConverter == nullptr)
        return false;
    HRESULT hrError = S_OK;
    for (INT_PTR i = 0; i < aFiles.GetSize() && SUCCEEDED(hrError); ++i)
    {
        if (FAILED(hrError = pConverter->Reset()))
            break;
        const HRESULT hrOpen = hrCallWithPath(pConverter, &IDwgConverter::Open, aFiles[i]);
        if (FAILED(hrOpen))
        {
            hrError = hrOpen;
            break;
        }
        if (hrOpen != S_OK)
            continue;
        const CString strDxf = strReplaceExtension(aFiles[i], ".DXF");
        if (FAILED(hrError = hrCallWithPath(pConverter, &IDwgConverter::SaveAsDxf, strDxf)))
            break;
        aSaved.Add(strDxf);
    }
    pConverter->Release();
    if (FAILED(hrError))
        AfxMessageBox(strComErrorText(hrError), MB_OK);
    return true;
}

// The drawings the selected trusses' marks name in the folder, quoted one
// by one, as the file dialog's name field lists several files.
CString strExpectedDrawings(CKapDoc* pDoc, const CString& strFolder)
{
    CString strNames;
    CStringArray aMarks;
    vGetTrussMarksOfKind(pDoc, 2, aMarks);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        const CString strName = aMarks[i] + ".dxf";
        WIN32_FIND_DATA data {};
        HANDLE hFind = FindFirstFile(strFolder + strName, &data);
        if (hFind == INVALID_HANDLE_VALUE)
            continue;
        FindClose(hFind);
        strNames += (strNames.IsEmpty() ? "\"" : " \"") + strName + "\"";
    }
    return strNames;
}
} // namespace kvframeconverters

BYTE CMainFrame::nGetDrawingFileKind(const CString& strPath)
{
    using namespace kvframeconverters;
    CString strExtension = strGetExtension(strPath);
    strExtension.MakeLower();
    if (strExtension == "kqp" || strExtension == "kqt")
        return KIND_PROJECT;
    if (strExtension == "zqp")
        return KIND_DESIGN_FILE;
    if (strExtension == "kqz")
        return KIND_ARCHIVE;
    if (strExtension == "dxf")
        return KIND_DXF;
    if (strExtension == "dwg")
        return KIND_DWG;
    if (strExtension == "mba")
        return KIND_MACRO;
    return KIND_OTHER;
}

int CMainFrame::vRunDrawingConverter(const CStringArray& aFiles, const CString& strProgram)
{
    using namespace kvframeconverters;
    if (AfxGetApp() == nullptr || aFiles.GetSize() == 0)
        return 0;
    const BYTE nKind = nGetDrawingFileKind(aFiles[0]);
    const bool bBatch = nKind == KIND_DXF || nKind == KIND_DWG;
    CString strRun = strProgram;
    if (strProgram.Find('\\') < 0)
        strRun = bBatch ? strConverterProgram() : strCombinePath(strGetDirectory("Exe"), strProgram);
    const CString strLanguage = strLoad(IDS_CONVERTER_LANGUAGE);
    if (!bBatch)
    {
        // Only the batch tells the converter the brand.
        WinExec(strRun + " " + aFiles[0] + " /LANG=" + strLanguage + strGetIniSwitches(), SW_SHOW);
        return 0;
    }
    CStringArray aBatch;
    if (nKind != KIND_DWG)
        aBatch.Copy(aFiles);
    else if (!bConvertDwgDrawings(aFiles, aBatch))
    {
        // Listed by the DXF names all the same, the converter would be sent
        // after drawings nobody made, and the user would never hear why.
        AfxMessageBox(pszNoDwgConverter, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Only the drawings the component saved go on; nothing saved, nothing to convert.
    if (aBatch.GetSize() == 0)
        return 0;
    vWriteBatch(aBatch);
    WinExec(strRun + " " + strGetConvIniPath() + " /LANG=" + strLanguage + strOptions(), SW_SHOW);
    return 0;
}

void CMainFrame::OnImportTrussDrawings()
{
    using namespace kvframeconverters;
    vSetLiveDXFImport(0);
    CKapDoc* pDoc = pGetActiveDoc();
    CString strFolder;
    if (pDoc != nullptr && !pDoc->GetPathName().IsEmpty())
        strFolder = pDoc->GetPathName().Left(pDoc->GetPathName().ReverseFind('\\') + 1);
    else
        strFolder = strGetJobFolder();
    const CString strExpected = strExpectedDrawings(pDoc, strFolder);
    CFileDialogEx dlg(-1, TRUE, nullptr, strExpected.IsEmpty() ? nullptr : (LPCTSTR)strExpected,
                      OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY, "DXF file | *.dxf|", this);
    dlg.m_ofn.nFilterIndex = 1;
    dlg.m_ofn.lpstrInitialDir = strFolder;
    dlg.m_ofn.nMaxFile = 4096;
    if (dlg.DoModal() != IDOK)
        return;
    CStringArray aFiles;
    for (void* pos = dlg.GetStartPosition(); pos != nullptr;)
        aFiles.Add(dlg.GetNextPathName(pos));
    vWriteBatch(aFiles);
    if (aFiles.GetSize() == 0)
        return;
    CString strOptionsHere = strOptions();
    if (strLoad(IDS_BRAND) == "BREL")
        strOptionsHere += " /Truss";
    WinExec(strConverterProgram() + " " + strGetConvIniPath() + " /LANG=" + strLoad(IDS_CONVERTER_LANGUAGE) +
                strOptionsHere,
            SW_SHOW);
}

void CMainFrame::vSetLiveDXFImport(BYTE bLive)
{
    CString strValue;
    strValue.Format("%i", int(bLive));
    WritePrivateProfileString("Import", "LiveDXFImport", strValue, strGetConvIniPath());
}

bool CMainFrame::bGetLiveDXFImport()
{
    return GetPrivateProfileInt("Import", "LiveDXFImport", 0, strGetConvIniPath()) != 0;
}
