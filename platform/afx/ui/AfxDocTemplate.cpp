// Document templates, the document manager, the recent-file list and the
// document side of the application object.
#include "platform/afx/ui/AfxDocTemplate.h"

#include "platform/afx/ui/AfxCmdLine.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinResource.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace kvdoctpl {

// Field nIndex of a '\n'-separated text; false past its end.
bool Field(const CString& str, int nIndex, CString& rField)
{
    // The result is emptied first, so a missing field gives an empty string as well as false. For
    // "A\nB\nC" and index 1 the loop moves nStart to 2, the next break is at 3, and Mid(2, 1)
    // gives "B"; index 3 finds no third break and fails. A field that is there but empty still
    // returns true.
    rField.Empty();
    int nStart = 0;
    for (int i = 0; i < nIndex; ++i) {
        int nNext = str.Find('\n', nStart);
        if (nNext < 0)
            return false;
        nStart = nNext + 1;
    }
    int nEnd = str.Find('\n', nStart);
    rField = nEnd < 0 ? str.Mid(nStart) : str.Mid(nStart, nEnd - nStart);
    return true;
}

// A path as the document list compares it: full, quotes dropped.
CString CleanPath(LPCTSTR lpszPath)
{
    CString str = lpszPath ? lpszPath : "";
    // Blanks go before the quotes are tested, since a blank outside a quote would hide it. The
    // quotes are dropped only as a pair.
    str.Trim();
    if (str.GetLength() >= 2 && str[0] == '"' && str[str.GetLength() - 1] == '"')
        str = str.Mid(1, str.GetLength() - 2);
    // An empty path is returned as it is, not resolved to a full one, so that OpenDocumentFile of
    // the manager can recognise it and give up.
    if (str.IsEmpty())
        return str;
    return KvFullProgramPath(str).c_str();
}

// The parts of a ';'-separated list, empty ones left out.
std::vector<CString> SplitList(const CString& str)
{
    std::vector<CString> parts;
    int nStart = 0;
    // The bound includes the length itself, because a trailing ';' puts nStart just past the text;
    // the last part is then empty and is skipped. ".kqv;;.kqx" gives two parts, ".kqv" and ".kqx".
    while (nStart <= str.GetLength()) {
        int nEnd = str.Find(';', nStart);
        CString strOne = nEnd < 0 ? str.Mid(nStart) : str.Mid(nStart, nEnd - nStart);
        if (!strOne.IsEmpty())
            parts.push_back(strOne);
        if (nEnd < 0)
            break;
        nStart = nEnd + 1;
    }
    return parts;
}

// The extension keeps its dot, as the parts of the filter field must to match it. A dot inside a
// folder name does not count: in "C:\a.b\file" the dot is at 4 and the last separator at 6, so the
// result is empty.
CString ExtensionOf(const CString& strPath)
{
    int nSlash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    int nDot = strPath.ReverseFind('.');
    return nDot > nSlash ? strPath.Mid(nDot) : CString();
}

} // namespace kvdoctpl

// ---- CDocTemplate --------------------------------------------------------------------

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

// The template owns the documents still in its list. Each one is taken off the list and loses its
// template pointer before the delete, so the document's destructor does not call back into
// RemoveDocument.
CDocTemplate::~CDocTemplate()
{
    while (!m_docList.IsEmpty()) {
        auto* pDoc = static_cast<CDocument*>(m_docList.RemoveHead());
        pDoc->m_pDocTemplate = nullptr;
        delete pDoc;
    }
}

// The string is loaded only while it is empty, so repeated calls are harmless: CMultiDocTemplate
// calls this from its constructor, and AddDocTemplate calls it again.
void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

// The enum value is used directly as the field number in the document string, so the order of
// DocStringIndex must match the order of the '\n'-separated fields. FALSE means the string has
// fewer fields.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    return kvdoctpl::Field(m_strDocStrings, int(index), rString);
}

CDocument* CDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return rPos ? static_cast<CDocument*>(m_docList.GetNext(rPos)) : nullptr;
}

// List entry and back pointer are set together. A document already listed is left alone, since a
// second entry would outlive its removal and be deleted twice by the destructor.
void CDocTemplate::AddDocument(CDocument* pDoc)
{
    if (!pDoc || m_docList.Find(pDoc))
        return;
    m_docList.AddTail(pDoc);
    pDoc->m_pDocTemplate = this;
}

// The back pointer is cleared only for a document found in this list, so a call on the wrong
// template changes nothing.
void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (POSITION pos = m_docList.Find(pDoc)) {
        m_docList.RemoveAt(pos);
        pDoc->m_pDocTemplate = nullptr;
    }
}

// The new document is listed at once, which makes the template its owner until the document
// deletes itself or is removed.
CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    auto* pDoc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDoc)
        AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (!m_pFrameClass)
        return nullptr;
    // The context tells the frame which document, view class and template to use while it builds
    // its views. It lives on this stack, so it may be used only during LoadFrame.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!pFrame)
        return nullptr;
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame whose window was never made does not delete itself.
        if (!pFrame->m_hWnd)
            delete pFrame;
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Document and frame are built first, then the contents are made or read, and only at the end does
// InitialUpdateFrame run, so the views get their first update with the contents in place. A null
// or empty path means a new document. The result is null after a failure, with document and frame
// gone.
CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bAddToMRU, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (!pDocument) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    // The document must survive its frame's creation, which may fail.
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        delete pDocument;
        return nullptr;
    }
    // A failure takes the frame, and with it the document, away; a document
    // its frame did not take along goes here.
    auto fail = [&]() -> CDocument* {
        // Destroying the frame takes its views off the document, and the last view leaving
        // normally makes the document delete itself. The Find below compares addresses only, so it
        // can be asked about a document that no longer exists.
        pFrame->DestroyWindow();
        if (m_docList.Find(pDocument))
            delete pDocument;
        return nullptr;
    };
    if (!lpszPathName || !*lpszPathName) {
        // The title comes before OnNewDocument, which clears the path but not the title.
        SetDefaultTitle(pDocument);
        // A new document made without a visible window is marked embedded, which keeps it from
        // closing itself when its last view goes.
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument())
            return fail();
        // Counted only after success, so a failed attempt does not use up a number.
        ++m_nUntitledCount;
        pDocument->OnDocumentEvent(CDocument::onAfterNewDocument);
    } else {
        CString strPath = kvdoctpl::CleanPath(lpszPathName);
        BeginWaitCursor();
        BOOL bOpened = pDocument->OnOpenDocument(strPath);
        EndWaitCursor();
        if (!bOpened)
            return fail();
        // The path is set only after the file was read, so a file that fails to open reaches
        // neither the title nor the recent-file list.
        pDocument->SetPathName(strPath, bAddToMRU);
        pDocument->OnDocumentEvent(CDocument::onAfterOpenDocument);
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strTitle;
    GetDocString(strTitle, fileNewName);
    if (strTitle.IsEmpty())
        strTitle = KV_UNTITLED_NAME;
    CString strNumber;
    // The number continues from the documents made so far: with a name field of "Project" and a
    // count of 2 the title is "Project3". The count does not go down when a document closes.
    strNumber.Format("%u", m_nUntitledCount + 1);
    pDocument->SetTitle(strTitle + strNumber);
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    // The path is brought to the same full form that SetPathName stores; otherwise a relative or
    // quoted spelling of an open file would not match and the file would be opened twice.
    CString strPath = kvdoctpl::CleanPath(lpszPathName);
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->GetPathName().IsEmpty() && KvNamesEqualNoCase(pDoc->GetPathName().GetString(), strPath.GetString())) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString strFilterExt;
    GetDocString(strFilterExt, filterExt);
    CString strExt = kvdoctpl::ExtensionOf(strPath);
    // The extension field may list several, separated by ';'.
    if (!strExt.IsEmpty())
        for (const CString& strOne : kvdoctpl::SplitList(strFilterExt))
            if (strOne.CompareNoCase(strExt) == 0)
                return yesAttemptNative;
    // Any other path, even one without an extension, still gets this weaker answer, so a template
    // can be tried on a file whose type it does not list.
    return yesAttemptForeign;
}

// The first refusal stops the walk. Documents already saved stay saved, but none has been closed,
// so the program can carry on.
BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos)
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Closing a document removes it from the list.
    while (!m_docList.IsEmpty()) {
        auto* pDoc = static_cast<CDocument*>(m_docList.GetHead());
        // The document may be gone after this call. One that deletes itself leaves the list
        // through its destructor, and the test below then compares addresses without reading the
        // document.
        pDoc->OnCloseDocument();
        if (!m_docList.IsEmpty() && m_docList.GetHead() == pDoc) {
            // A document that does not delete itself still leaves the template.
            RemoveDocument(pDoc);
        }
    }
}

void CDocTemplate::OnIdle()
{
    POSITION pos = GetFirstDocPosition();
    while (pos)
        GetNextDoc(pos)->OnIdle();
}

// ---- CMultiDocTemplate ---------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    // In a constructor the call reaches this class's own LoadTemplate, so menu and accelerators
    // are loaded here as well as the document string.
    LoadTemplate();
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // The shared menu belongs to the template and not to a frame, so it is destroyed here; a table
    // from LoadAccelerators is released by the system when the program ends.
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(m_nIDResource), RT_MENU);
    // The resource is looked up before it is loaded, so a template without a menu simply keeps a
    // null handle. The test of the handle keeps a second call from loading another menu and losing
    // the first.
    if (!m_hMenuShared && FindResource(hInst, MAKEINTRESOURCE(m_nIDResource), RT_MENU))
        m_hMenuShared = ::LoadMenu(hInst, MAKEINTRESOURCE(m_nIDResource));
    // The module is asked for again, since the accelerators may lie in a different one from the
    // menu.
    hInst = AfxFindResourceHandle(MAKEINTRESOURCE(m_nIDResource), RT_ACCELERATOR);
    if (!m_hAccelTable && FindResource(hInst, MAKEINTRESOURCE(m_nIDResource), RT_ACCELERATOR))
        m_hAccelTable = ::LoadAccelerators(hInst, MAKEINTRESOURCE(m_nIDResource));
}

// ---- CDocManager --------------------------------------------------------------------

CDocManager::~CDocManager()
{
    // The manager owns its templates, and deleting a template deletes the documents it still
    // lists.
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (!pTemplate || m_templateList.Find(pTemplate))
        return;
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return pos ? static_cast<CDocTemplate*>(m_templateList.GetNext(pos)) : nullptr;
}

int CDocManager::GetOpenDocumentCount() const
{
    int nCount = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        // GetNextDoc returns null for a null position, so the inner loop ends after the last
        // document, and at once for a template without any.
        POSITION posDoc = pTemplate->GetFirstDocPosition();
        while (pTemplate->GetNextDoc(posDoc))
            ++nCount;
    }
    return nCount;
}

namespace kvdoctpl {

// "Kap Project (*.kqv)|*.kqv|" for a template with a filter.
void AppendFilter(CString& rFilter, CDocTemplate* pTemplate, CString* pDefaultExt)
{
    // A template lacking either the filter name or the extensions adds nothing. With ".kqv;.kqx"
    // the patterns become "*.kqv;*.kqx".
    CString strName, strExt;
    if (!pTemplate->GetDocString(strName, CDocTemplate::filterName) || strName.IsEmpty() ||
        !pTemplate->GetDocString(strExt, CDocTemplate::filterExt) || strExt.IsEmpty())
        return;
    CString strPatterns;
    for (const CString& strOne : SplitList(strExt)) {
        // The first extension met becomes the default one, without its dot, since the file dialog
        // adds the dot itself.
        if (pDefaultExt && pDefaultExt->IsEmpty())
            *pDefaultExt = strOne[0] == '.' ? strOne.Mid(1) : strOne;
        if (!strPatterns.IsEmpty())
            strPatterns += ";";
        strPatterns += "*" + strOne;
    }
    rFilter += strName + "|" + strPatterns + "|";
}

} // namespace kvdoctpl

BOOL CDocManager::DoPromptFileName(CString& rFileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    CString strFilter, strDefaultExt;
    if (pTemplate) {
        kvdoctpl::AppendFilter(strFilter, pTemplate, &strDefaultExt);
    } else {
        // With no template given the filters of all templates are joined. The pointer for the
        // default extension is passed only until one is found, so the earliest template decides
        // it.
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos)
            kvdoctpl::AppendFilter(strFilter, GetNextDocTemplate(pos), strDefaultExt.IsEmpty() ? &strDefaultExt : nullptr);
    }
    CString strAll;
    if (!strAll.LoadString(AFX_IDS_ALLFILTER) || strAll.IsEmpty())
        strAll = "All Files (*.*)";
    // The second '|' at the end closes the whole filter list, so this entry has to come last.
    strFilter += strAll + "|*.*||";

    CFileDialog dlgFile(bOpenFileDialog, strDefaultExt.IsEmpty() ? nullptr : (LPCTSTR)strDefaultExt, rFileName,
                        lFlags | OFN_HIDEREADONLY | (bOpenFileDialog ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT),
                        strFilter, AfxGetMainWnd());
    CString strTitle;
    if (!strTitle.LoadString(nIDSTitle) || strTitle.IsEmpty())
        strTitle = nIDSTitle == AFX_IDS_OPENFILE ? "Open" : nIDSTitle == AFX_IDS_SAVEFILECOPY ? "Save Copy As" : "Save As";
    // The dialog structure keeps only a pointer, so strTitle must stay alive and unchanged until
    // DoModal returns.
    dlgFile.m_ofn.lpstrTitle = strTitle;
    if (dlgFile.DoModal() != IDOK)
        return FALSE;
    // The caller's name is overwritten only after OK; a cancelled dialog leaves it as it was.
    rFileName = dlgFile.GetPathName();
    return !rFileName.IsEmpty();
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU)
{
    CString strPath = kvdoctpl::CleanPath(lpszFileName);
    if (strPath.IsEmpty())
        return nullptr;
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(strPath, pMatch);
        // The comparison is strict, so among equal matches the template registered first wins. It
        // also relies on the Confidence values rising from a weak match to a strong one.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        // No other template can do better than an open document, so the search stops here.
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDocument = pMatch;
            break;
        }
    }
    if (pOpenDocument) {
        // The file is open already: its frame comes forward instead.
        POSITION posView = pOpenDocument->GetFirstViewPosition();
        if (CView* pView = pOpenDocument->GetNextView(posView))
            if (CFrameWnd* pFrame = pView->GetParentFrame()) {
                pFrame->ActivateFrame();
                // When the document has a frame of its own, the main window is activated as well.
                CFrameWnd* pAppFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
                if (pAppFrame && pAppFrame != pFrame)
                    pAppFrame->ActivateFrame();
            }
        // The open document is returned as it stands: nothing is read again, and the recent-file
        // list keeps its order.
        return pOpenDocument;
    }
    if (!pBestTemplate) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(strPath, bAddToMRU, TRUE);
}

BOOL CDocManager::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos)
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

void CDocManager::OnFileNew()
{
    // The program registers one kind of document: the first template makes it.
    POSITION pos = GetFirstDocTemplatePosition();
    // With no template registered the position is null, GetNextDocTemplate returns null, and the
    // command does nothing.
    if (CDocTemplate* pTemplate = GetNextDocTemplate(pos))
        pTemplate->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString strNewName;
    if (!DoPromptFileName(strNewName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    // The call goes through the application object, whose one-argument form also enters the file
    // in the recent-file list.
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(strNewName);
}

void CDocManager::OnIdle()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos)
        GetNextDocTemplate(pos)->OnIdle();
}

// ---- CRecentFileList -----------------------------------------------------------------

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_arrNames(new CString[std::max(nSize, 1)]), m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat), m_nStart(nStart), m_nSize(std::max(nSize, 0)),
      m_nMaxDisplayLength(nMaxDispLen)
{
}

CRecentFileList::~CRecentFileList() { delete[] m_arrNames; }

// The check uses m_nSize and not the size of the array, which has one element even for a list of
// size 0. An index outside the list throws, whereas Remove and GetDisplayName just turn it down.
CString& CRecentFileList::operator[](int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        AfxThrowInvalidArgException();
    return m_arrNames[nIndex];
}

const CString& CRecentFileList::operator[](int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nSize)
        AfxThrowInvalidArgException();
    return m_arrNames[nIndex];
}

// The later names move up one place and the last slot is emptied, so no gap appears: removing
// index 0 from A, B, C leaves B, C and an empty slot.
void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize == 0)
        return;
    CString strPath = KvFullProgramPath(lpszPathName).c_str();
    // The last slot is the starting choice, so a new name pushes out the oldest one, while a name
    // already listed only moves to the front. From A, B, C, adding C gives C, A, B; adding D
    // instead gives D, A, B.
    int nFound = m_nSize - 1;
    for (int i = 0; i < m_nSize; ++i)
        if (KvNamesEqualNoCase(m_arrNames[i].GetString(), strPath.GetString())) {
            nFound = i;
            break;
        }
    for (int i = nFound; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = strPath;
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    CString strPath = m_arrNames[nIndex];
    int nSlash = strPath.ReverseFind('\\');
    // The folder keeps its trailing backslash, so lpszCurDir must end in one too or the lengths
    // compared below never agree.
    CString strFolder = strPath.Left(nSlash + 1);
    CString strFile = strPath.Mid(nSlash + 1);
    // A file of the current folder shows by its name.
    if (lpszCurDir && nCurDir > 0 && strFolder.GetLength() == nCurDir &&
        KvNamesEqualNoCase(strFolder.GetString(), CString(lpszCurDir, nCurDir).GetString())) {
        strName = strFile;
        return TRUE;
    }
    if (m_nMaxDisplayLength <= 0 || strPath.GetLength() <= m_nMaxDisplayLength) {
        strName = strPath;
        return TRUE;
    }
    // Too long: the drive and the name, with as many folders nearest the
    // file as fit between them, the others as "...".
    if (strFile.GetLength() + 4 >= m_nMaxDisplayLength) {
        // The 4 stands for the length of "...\". When the name alone leaves no room, bAtLeastName
        // chooses between the bare name and an empty text; the result is TRUE either way.
        strName = bAtLeastName ? strFile : CString();
        return TRUE;
    }
    int nRootEnd = strPath.Find('\\');
    CString strRoot = nRootEnd >= 0 ? strPath.Left(nRootEnd + 1) : CString();
    CString strTail = strFile;
    int nPos = nSlash;
    // Each round tries to put one more folder in front of the name. "C:\work\site\plans\house.kqv"
    // has 28 characters; with a limit of 24, "plans\" fits at 3 + 4 + 15 = 22, but "site\" would
    // make 27. The result is "C:\...\plans\house.kqv".
    for (;;) {
        int nPrev = nPos > 0 ? strPath.Left(nPos).ReverseFind('\\') : -1;
        if (nPrev < nRootEnd || nPrev < 0)
            break;
        CString strMore = strPath.Mid(nPrev + 1, nPos - nPrev) + strTail;
        if (strRoot.GetLength() + 4 + strMore.GetLength() > m_nMaxDisplayLength)
            break;
        strTail = strMore;
        nPos = nPrev;
    }
    strName = strRoot + "...\\" + strTail;
    return TRUE;
}

BOOL CRecentFileList::KvBeginMenuUpdate(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    // The menu's own text is kept the first time, before the item is deleted below, because it has
    // to be shown again if the list becomes empty.
    if (m_strOriginal.IsEmpty() && pMenu)
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
        // An empty list leaves the menu's own item, greyed.
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return FALSE;
    }
    if (!pMenu)
        return FALSE;
    // The items of the last update go first, by their command numbers, or every opening of the
    // menu would add another set. Numbers not in the menu are simply not found.
    for (int i = 0; i < m_nSize; ++i)
        pMenu->DeleteMenu(pCmdUI->m_nID + i, MF_BYCOMMAND);
    return TRUE;
}

void CRecentFileList::KvEndMenuUpdate(CCmdUI* pCmdUI)
{
    // The items are in; the menu's own loop must go on after them.
    pCmdUI->m_nIndex--;
    // UpdateMenu left m_nIndex just past its last item, and the menu loop adds one itself, hence
    // the step back: three files put in at 5 lead to 8, then 7, and the loop goes on at 8. The
    // item count is taken anew because items were removed and added.
    pCmdUI->m_nIndexMax = pCmdUI->m_pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (!KvBeginMenuUpdate(pCmdUI))
        return;
    CMenu* pMenu = pCmdUI->m_pMenu;
    char szCurDir[MAX_PATH] = {};
    DWORD nCurDir = GetCurrentDirectory(MAX_PATH, szCurDir);
    CString strCurDir = szCurDir;
    // The backslash is added to match the folder part that GetDisplayName compares; a root such as
    // "C:\" already ends in one.
    if (nCurDir > 0 && strCurDir.Right(1) != "\\")
        strCurDir += "\\";
    for (int i = 0; i < m_nSize; ++i) {
        CString strName;
        if (!GetDisplayName(strName, i, strCurDir, strCurDir.GetLength()))
            break;
        // In a menu text a single '&' marks the shortcut key, so those in a file name are doubled
        // to show as themselves.
        strName.Replace("&", "&&");
        CString strText;
        // The shortcut is the last digit of the item's number, so with m_nStart 0 the tenth file
        // gets 0 and the eleventh gets 1 again.
        strText.Format("&%d %s", (i + 1 + int(m_nStart)) % 10, (LPCTSTR)strName);
        // Inserting by position and counting m_nIndex up keeps the files in list order. The
        // command number is the base plus i, which OnOpenRecentFile turns back into the index.
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID + i, strText);
    }
    KvEndMenuUpdate(pCmdUI);
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString strEntry;
        // Entries in the profile count from 1, slots in the array from 0. WriteList must use the
        // same numbering.
        strEntry.Format(m_strEntryFormat, i + 1);
        m_arrNames[i] = pApp->GetProfileString(m_strSectionName, strEntry);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // The section is written anew, so entries that dropped out go too.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_nSize; ++i) {
        // The first empty slot ends the list; Add and Remove keep the names together at the front,
        // so nothing follows it.
        if (m_arrNames[i].IsEmpty())
            break;
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        pApp->WriteProfileString(m_strSectionName, strEntry, m_arrNames[i]);
    }
}

// ---- the application's documents ---------------------------------------------------------

namespace kvdoctpl {
// The manager is made on first use and belongs to the application until KvDeleteDocuments. The
// plain queries below test m_pDocManager instead, so asking about documents does not create one.
CDocManager& DocManagerOf(CWinApp* pApp)
{
    if (!pApp->m_pDocManager)
        pApp->m_pDocManager = new CDocManager;
    return *pApp->m_pDocManager;
}
} // namespace kvdoctpl

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { kvdoctpl::DocManagerOf(this).AddDocTemplate(pTemplate); }

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return m_pDocManager ? m_pDocManager->GetNextDocTemplate(pos) : nullptr;
}

int CWinApp::GetOpenDocumentCount() const { return m_pDocManager ? m_pDocManager->GetOpenDocumentCount() : 0; }

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName, TRUE) : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU)
{
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName, bAddToMRU) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (!m_pRecentFileList)
        return;
    m_pRecentFileList->Add(lpszPathName);
    // Written when it changes, so a crash keeps the list.
    m_pRecentFileList->WriteList();
}

// Without a manager there is nothing to save, so the answer is TRUE and a caller may go on
// closing.
BOOL CWinApp::SaveAllModified() { return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE; }

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    return kvdoctpl::DocManagerOf(this).DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // The command numbers from ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16 leave room for 16 files; a
    // longer list would run into numbers outside that range.
    if (nMaxMRU > 16)
        nMaxMRU = 16;
    if (nMaxMRU != 0) {
        delete m_pRecentFileList;
        // A second call replaces the earlier list, which is why the old one is deleted first. With
        // nMaxMRU 0 this block is skipped and whatever list there is stays.
        m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", int(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::KvDeleteDocuments()
{
    // Entries removed without a write (the program's own upkeep) reach the profile now.
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    // This deletes the templates and through them the documents that are still open, without
    // asking about changes; SaveAllModified has to come earlier if the user is to be asked. The
    // pointers are set to null, so later calls find no list and no manager.
    delete m_pDocManager;
    m_pDocManager = nullptr;
    if (m_hDevMode)
        GlobalFree(m_hDevMode);
    if (m_hDevNames)
        GlobalFree(m_hDevNames);
    m_hDevMode = m_hDevNames = nullptr;
}

void CWinApp::OnFileNew() { kvdoctpl::DocManagerOf(this).OnFileNew(); }
void CWinApp::OnFileOpen() { kvdoctpl::DocManagerOf(this).OnFileOpen(); }

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    int nIndex = int(nID) - ID_FILE_MRU_FILE1;
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A copy is taken because a successful open moves the entry to the front, and a reference into
    // the list would then show another file.
    CString strPath = (*m_pRecentFileList)[nIndex];
    // An entry that no longer opens leaves the list.
    if (!OpenDocumentFile(strPath)) {
        // The index still fits here: only a successful open changes the list, and this branch runs
        // after a failed one.
        m_pRecentFileList->Remove(nIndex);
        m_pRecentFileList->WriteList();
    }
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList) {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

namespace {
// The two counters only go up while the program runs, so ProcessShellCommand compares them with
// the values it noted beforehand.
UINT g_nPrintsDone = 0;
UINT g_nPrintsFailed = 0;
int g_nShellExitCode = 0;
} // namespace

void KvNotePrintJob(BOOL bPrinted) { ++(bPrinted ? g_nPrintsDone : g_nPrintsFailed); }
int KvGetShellExitCode() { return g_nShellExitCode; }

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    g_nShellExitCode = 0;
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The command is sent through the normal routing first, so a handler in the program's
        // message maps gets its turn; OnFileNew is called only when none took it.
        if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        if (rCmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo && !rCmdInfo.m_strPrinterName.IsEmpty())
            SetDefaultPrinter(rCmdInfo.m_strPrinterName);
        // Set before the document is opened, so that a window shown with this value stays hidden
        // while the program only prints.
        m_nCmdShow = SW_HIDE;
        const UINT nDoneBefore = g_nPrintsDone, nFailedBefore = g_nPrintsFailed;
        CDocument* pDoc = OpenDocumentFile(rCmdInfo.m_strFileName);
        if (pDoc) {
            // The main window routes the command to the active view of the
            // new document's frame: its first view may be a side pane that
            // cannot print.
            if (m_pMainWnd && m_pMainWnd->m_hWnd)
                m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            else {
                POSITION pos = pDoc->GetFirstViewPosition();
                if (CView* pView = pDoc->GetNextView(pos))
                    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            }
            // SendMessage returns only when the command has been handled, so the documents are not
            // closed before the print command is through with them.
            CloseAllDocuments(FALSE);
        }
        // Success needs at least one more finished job and no new failure. Going from 4 to 5
        // finished jobs gives exit code 0; a file that does not open leaves the count at 4 and
        // gives 1.
        if (g_nPrintsDone == nDoneBefore || g_nPrintsFailed != nFailedBefore)
            g_nShellExitCode = 1;
        // The program was started to print and ends when that is done.
        return FALSE;
    }
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
        // Nothing to register with on this platform; the start ends quietly.
        return FALSE;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
    default:
        return TRUE;
    }
}

void CWinApp::KvUpdatePrinterSelection(BOOL bForceDefaults)
{
    // A printer already chosen is kept unless the caller forces the default one, so the repeated
    // calls from the print methods do not undo the user's choice.
    if (!bForceDefaults && m_hDevNames)
        return;
    CPrintDialog dlg(FALSE);
    if (!dlg.GetDefaults())
        return;
    // Only the two memory blocks are kept, so a device context that came with them is deleted
    // here.
    if (dlg.m_pd.hDC)
        DeleteDC(dlg.m_pd.hDC);
    SelectPrinter(dlg.m_pd.hDevNames, dlg.m_pd.hDevMode, TRUE);
}

void CWinApp::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld)
{
    if (bFreeOld) {
        // A handle that is passed in again is not freed, since it is about to be stored as the
        // current one.
        if (m_hDevNames && m_hDevNames != hDevNames)
            GlobalFree(m_hDevNames);
        if (m_hDevMode && m_hDevMode != hDevMode)
            GlobalFree(m_hDevMode);
    }
    m_hDevNames = hDevNames;
    m_hDevMode = hDevMode;
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    KvUpdatePrinterSelection(FALSE);
    if (!m_hDevNames || !pPrintDlg)
        return FALSE;
    // The handles are lent and not copied: the application goes on holding them and frees them in
    // KvDeleteDocuments, so the caller must not.
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    KvUpdatePrinterSelection(FALSE);
    // The dialog edits the application's printer: it may replace the blocks.
    pPD->m_pd.hDevMode = m_hDevMode;
    pPD->m_pd.hDevNames = m_hDevNames;
    INT_PTR nResult = pPD->DoModal();
    // The handles are taken back whatever the result, even after Cancel, because the old ones may
    // no longer be valid once the dialog has replaced them.
    m_hDevMode = pPD->m_pd.hDevMode;
    m_hDevNames = pPD->m_pd.hDevNames;
    return nResult;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    // The result is not needed, as DoPrintDialog has already stored the chosen printer in the
    // application.
    DoPrintDialog(&pd);
}
