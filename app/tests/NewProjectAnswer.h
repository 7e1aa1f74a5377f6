// What a user does to get a new project: a template on disk, and the
// new-project dialog answered with a name, optionally a browsed working
// folder, and that template.
#pragma once

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"

#include <filesystem>

// A template whose job text 6 is the given text.
inline void vWriteTestTemplate(const CString& strPath, const CString& strJobText6)
{
    std::filesystem::create_directories(KvToHostPath(CString(strPath.Left(strPath.ReverseFind('\\')))));
    CKapDoc doc;
    doc.m_bProjectReader = 0;
    if (doc.m_asString.GetSize() < 7)
        doc.m_asString.SetSize(7);
    doc.m_asString[6] = strJobText6;
    doc.vLoadSaveTemplate(strPath, 1);
}

inline void vAnswerNewProject(const CString& strName, const CString& strTemplate, const char* pszBrowsed = nullptr)
{
    const CString strBrowsed = pszBrowsed != nullptr ? pszBrowsed : "";
    CKvTestDriver::AnswerDialog(242, [strName, strBrowsed](CKvDialogScript& s) {
        if (!strBrowsed.IsEmpty())
            s.Click(1050);
        s.SetText(1053, strName);
        s.Ok();
    });
    if (!strBrowsed.IsEmpty())
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [strBrowsed](CKvDialogScript& s) {
            s.SetText(1152, strBrowsed);
            s.Ok();
        });
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [strTemplate](CKvDialogScript& s) {
        s.SetText(1152, strTemplate);
        s.Ok();
    });
}
