/*
 * Carries a document from opening to closing: it keeps the list of views, moves content between a
 * file and Serialize, asks about unsaved changes and tears down its frames. The menu commands
 * funnel into DoSave and OnCloseDocument; DoSave settles the name, lets OnSaveDocument write the
 * file and only then takes over the new path. View and document point at each other, so AddView
 * and RemoveView change both sides and then call OnChangedViewList, which may end with the
 * document deleting itself. The modified flag links the parts: a successful load or save clears
 * it, and SaveModified reads it before a close.
 */
#include "platform/afx/ui/AfxDoc.h"

#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace kvdoc {

// The name a document shows for its file: the file name without folder and
// extension, as the shell shows known file types.
CString FileTitleOf(const CString& strPath)
{
    // With no separator of either kind nSlash is -1, and Mid(0) below keeps the whole string as
    // the name.
    int nSlash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    CString strName = strPath.Mid(nSlash + 1);
    int nDot = strName.ReverseFind('.');
    // Only the last extension goes, and a leading dot does not start one: "C:\plans\house.v2.kqv"
    // gives "house.v2", while ".kqv" has nDot 0 and stays ".kqv".
    return nDot > 0 ? strName.Left(nDot) : strName;
}

// The folder keeps its closing separator: "C:\plans\house.kqv" gives "C:\plans\". A bare file name
// gives an empty string, which OnSaveDocument reports as an invalid file name.
CString FolderOf(const CString& strPath)
{
    int nSlash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    return nSlash >= 0 ? strPath.Left(nSlash + 1) : CString();
}

} // namespace kvdoc

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // A document deleted while views still point at it leaves them without one.
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    // The template drops its entry here, so its list keeps no pointer to a deleted document. A
    // template that is itself being destroyed has cleared this pointer first, and the call is
    // skipped.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = KvFullProgramPath(lpszPathName ? lpszPathName : "").c_str();
    // Once it has a path the document counts as an ordinary one, which closes itself when its last
    // view goes.
    m_bEmbedded = FALSE;
    SetTitle(kvdoc::FileTitleOf(m_strPathName));
    if (bAddToMRU)
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
}

void CDocument::ClearPathName() { m_strPathName.Empty(); }

BOOL CDocument::IsModified() { return m_bModified; }
void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

CCmdTarget* CDocument::GetRoutingTargetAfter() const { return m_pDocTemplate; }

// ---- views ---------------------------------------------------------------------

void CDocument::AddView(CView* pView)
{
    // A second entry for the same view would bring it each update twice and leave it listed after
    // one RemoveView.
    if (!pView || m_viewList.Find(pView))
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (!pos)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    // This must stay the last statement: losing the last view can run OnCloseDocument, which may
    // delete this object.
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return rPosition ? static_cast<CView*>(m_viewList.GetNext(rPosition)) : nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        // The position has already moved past pView when OnUpdate runs, so the walk does not need
        // that view to stay in the list.
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::SendInitialUpdate()
{
    POSITION pos = GetFirstViewPosition();
    while (pos)
        GetNextView(pos)->OnInitialUpdate();
}

void CDocument::OnChangedViewList()
{
    // m_bAutoDelete doubles as a guard. OnCloseDocument and the template's OpenDocumentFile switch
    // it off while views come and go, so a list that runs empty in the middle of their work does
    // not close the document.
    if (m_viewList.IsEmpty() && m_bAutoDelete && !m_bEmbedded) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    // Several views can share one frame, so the frames are gathered without repeats before they
    // are counted.
    std::vector<CFrameWnd*> frames;
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
        // A view in a pane of the main window does not make the main
        // window one of the document's windows.
        if (pFrame && pFrame->m_hWnd && !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) &&
            std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    }
    int nWindow = 1;
    for (CFrameWnd* pFrame : frames) {
        // Two frames get the numbers 1 and 2. When one of them closes, the next call sees a single
        // frame and sets it back to -1.
        pFrame->m_nWindow = frames.size() > 1 ? nWindow++ : -1;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

// ---- the file sequence -------------------------------------------------------------

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The caller owns the returned file and gives it back through ReleaseFile. On failure the result
// is null and the reason is in pError.
CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    CFile* pFile = new CFile;
    if (!pFile->Open(lpszFileName, nOpenFlags, pError)) {
        delete pFile;
        return nullptr;
    }
    return pFile;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (!pFile)
        return;
    // Close reports a failed write-out by throwing; the caller's handler
    // deletes the file object through a second, aborting call.
    if (bAbort) {
        // Abort closes the file without throwing, so this branch can be used from inside a catch
        // handler.
        pFile->Abort();
        delete pFile;
    } else {
        pFile->Close();
        delete pFile;
    }
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    // The user already saw why the program gave up.
    if (e && e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;
    // The exception's own text wins when there is one. Otherwise the string nIDPDefault is loaded,
    // and bSaving decides only when that number is 0.
    CString strPrompt;
    if (e && (e->IsKindOf(RUNTIME_CLASS(CFileException)) || e->IsKindOf(RUNTIME_CLASS(CArchiveException))))
        strPrompt = e->KvGetErrorMessage();
    if (strPrompt.IsEmpty()) {
        strPrompt.LoadString(nIDPDefault ? nIDPDefault
                                         : (bSaving ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC));
        // The text is copied for the call because strPrompt is both the pattern and the
        // destination of the formatting.
        if (lpszPathName && *lpszPathName && strPrompt.Find("%1") >= 0)
            AfxFormatStrings(strPrompt, CString(strPrompt), &lpszPathName, 1);
    }
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION, nIDPDefault);
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (!pFile) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // Cleared only now that the file is open, so a path that can't be opened leaves the old
    // contents alone.
    DeleteContents();
    // Dirty while it is being read, so a half-read document is never taken for a saved one.
    SetModifiedFlag();
    try {
        // A project file runs to megabytes: read in pieces of 64 KiB, not
        // of the archive's usual 4 KiB, a host call each.
        CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete, 65536);
        loadArchive.m_pDocument = this;
        // A file of zero length holds nothing for Serialize to read; it opens as the empty
        // document that DeleteContents left.
        if (pFile->GetLength() != 0)
            Serialize(loadArchive);
        loadArchive.Close();
        ReleaseFile(pFile, FALSE);
    } catch (CException* e) {
        // Leaving the try block has already destroyed the archive, so nothing refers to the file
        // any more when it is deleted here.
        ReleaseFile(pFile, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // The old file stays untouched until the new one is complete on disk.
    CString strTarget = KvFullProgramPath(lpszPathName ? lpszPathName : "").c_str();
    CString strFolder = kvdoc::FolderOf(strTarget);
    char szTemp[MAX_PATH] = {};
    // With 0 as its third argument GetTempFileName also creates the file, hence the DeleteFile on
    // the failure paths below. It sits in the target's own folder so that the final move stays on
    // one volume and is a rename, not a copy.
    if (strFolder.IsEmpty() || !GetTempFileName(strFolder, "~kv", 0, szTemp)) {
        CFileException fe(CFileException::OsErrorToException((LONG)GetLastError()), (LONG)GetLastError(),
                          strTarget);
        ReportSaveLoadException(strTarget, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    CString strTemp = szTemp;
    // A read-only file is not replaced, as the system refuses to overwrite it.
    DWORD dwTargetAttrib = GetFileAttributes(strTarget);
    // INVALID_FILE_ATTRIBUTES has all bits set, so it is ruled out first; otherwise a target that
    // does not exist yet would pass for a read-only one.
    if (dwTargetAttrib != INVALID_FILE_ATTRIBUTES && (dwTargetAttrib & FILE_ATTRIBUTE_READONLY)) {
        DeleteFile(strTemp);
        CFileException feReadOnly(CFileException::accessDenied, ERROR_ACCESS_DENIED, strTarget);
        ReportSaveLoadException(strTarget, &feReadOnly, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    CFileException fe;
    CFile* pFile = GetFile(strTemp, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (!pFile) {
        DeleteFile(strTemp);
        ReportSaveLoadException(strTarget, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    try {
        // bNoFlushOnDelete keeps the archive's destructor from writing buffered data while an
        // exception unwinds; on the good path Close does the flush.
        CArchive saveArchive(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = this;
        Serialize(saveArchive);
        saveArchive.Close();
        CFile* pClosing = pFile;
        pFile = nullptr;
        ReleaseFile(pClosing, FALSE);
    } catch (CException* e) {
        if (pFile)
            ReleaseFile(pFile, TRUE);
        DeleteFile(strTemp);
        ReportSaveLoadException(strTarget, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    if (!MoveFileEx(strTemp, strTarget, MOVEFILE_REPLACE_EXISTING)) {
        // The error code is fetched before DeleteFile runs, since that call can overwrite it.
        LONG lError = (LONG)GetLastError();
        DeleteFile(strTemp);
        CFileException feMove(CFileException::OsErrorToException(lError), lError, strTarget);
        ReportSaveLoadException(strTarget, &feMove, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString strNewName = lpszPathName;
    if (strNewName.IsEmpty()) {
        strNewName = m_strPathName;
        if (bReplace && strNewName.IsEmpty()) {
            // An untitled document offers its title, cleaned of what a file name can't hold.
            strNewName = m_strTitle;
            // The title is cut at the first such character, not cleaned throughout: "Plan 2" has a
            // blank at index 4 and becomes "Plan", to which the extension is added.
            int nBad = strNewName.FindOneOf(" #%;/\\:*?\"<>|");
            if (nBad >= 0)
                strNewName = strNewName.Left(nBad);
            CString strExt;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(strExt, CDocTemplate::filterExt) &&
                !strExt.IsEmpty()) {
                // Only the first of several extensions is offered: ".kqv;.kqx" gives ".kqv".
                int nSemi = strExt.Find(';');
                if (nSemi >= 0)
                    strExt = strExt.Left(nSemi);
                strNewName += strExt;
            }
        }
        // A cancelled dialog makes this method return FALSE, which DoFileSave and SaveModified
        // pass on, so a close that led here is called off too.
        CWinApp* pApp = AfxGetApp();
        if (!pApp || !pApp->DoPromptFileName(strNewName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                             OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
            return FALSE;
    }
    BeginWaitCursor();
    BOOL bSaved = OnSaveDocument(strNewName);
    EndWaitCursor();
    if (!bSaved)
        return FALSE;
    // A copy saved under another name is no save of the document itself.
    if (bReplace) {
        // The path changes only after the write has succeeded, so a failed Save As leaves the
        // document tied to its old file.
        SetPathName(strNewName);
        OnDocumentEvent(onAfterSaveDocument);
    }
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A file that has vanished gives INVALID_FILE_ATTRIBUTES and is written again under its path,
    // without the dialog.
    DWORD dwAttrib = GetFileAttributes(m_strPathName);
    if (m_strPathName.IsEmpty() ||
        (dwAttrib != INVALID_FILE_ATTRIBUTES && (dwAttrib & FILE_ATTRIBUTE_READONLY)))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString strName = m_strPathName.IsEmpty() ? m_strTitle : kvdoc::FileTitleOf(m_strPathName);
    if (strName.IsEmpty())
        strName = KV_UNTITLED_NAME;
    CString strPrompt;
    AfxFormatString1(strPrompt, AFX_IDP_ASK_TO_SAVE, strName);
    // No lets the close go on and leaves the modified flag set. Yes hands back the result of the
    // save, so a failed one keeps the document open.
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Closing one of several frames of the document needs no question.
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
        if (pFrame && pFrame != pFrameArg)
            return TRUE;
    }
    return SaveModified();
}

// OnCloseDocument calls this just before it destroys a frame, while the frame's views still belong
// to the document.
void CDocument::PreCloseFrame(CFrameWnd*) {}

void CDocument::OnDocumentEvent(DocumentEvent) {}

void CDocument::OnCloseDocument()
{
    // Destroying a frame destroys its views, which leave the document; the
    // document must outlive that.
    BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // Each round starts again at the head, because destroying one frame can remove several views
    // and leave a stored position stale. A round ends with pView off the list, so the loop runs
    // out.
    for (;;) {
        POSITION pos = GetFirstViewPosition();
        if (!pos)
            break;
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
        if (pFrame && pFrame->m_hWnd) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else if (pView->m_hWnd) {
            pView->DestroyWindow();
        }
        // A view without a window (or one its frame did not take along) leaves by hand.
        if (m_viewList.Find(pView))
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    OnDocumentEvent(onAfterCloseDocument);
    // Deleting comes last, and a caller must not touch a self-deleting document after this method.
    // The destructor also takes it off its template's list.
    if (m_bAutoDelete)
        delete this;
}

// ---- commands ---------------------------------------------------------------------

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
// The null path makes DoSave ask for a name even when the document has one.
void CDocument::OnFileSaveAs() { DoSave(nullptr); }
