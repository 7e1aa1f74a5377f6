// Document templates, the document manager and the recent-file list.
//
// A template ties a document class to the frame and view classes that show
// it and to resource nIDResource: its string (fields separated by '\n':
// window title, document name, name for new documents, filter name, filter
// extension, file type id, file type name), menu and accelerators. Opening
// through a template makes the document and its frame first, reads the file
// into the document, and only then shows the frame; a document that can't
// be made or read goes away with its frame.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"

class CDocument;
class CFrameWnd;

// Titles of the file dialog and texts of the framework.
#define AFX_IDS_OPENFILE 0xF000
#define AFX_IDS_SAVEFILE 0xF001
#define AFX_IDS_ALLFILTER 0xF002
#define AFX_IDS_UNTITLED 0xF003
#define AFX_IDS_SAVEFILECOPY 0xF004
#define KV_UNTITLED_NAME "Untitled"

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    enum Confidence
    {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    // Deletes the documents still open through it.
    ~CDocTemplate() override;

    // Reads the template's string and shared menu and accelerators.
    virtual void LoadTemplate();
    // FALSE when the template's string has no such field.
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

    POSITION GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }
    CDocument* GetNextDoc(POSITION& rPos) const;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);

    virtual CDocument* CreateNewDocument();
    // A frame of the template's class showing a new view of pDoc; null on failure.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

    // A new document (null path) or the document read from the file, shown
    // in a new frame; null when it could not be made (the user was told).
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bAddToMRU, BOOL bMakeVisible);
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE)
    {
        return OpenDocumentFile(lpszPathName, TRUE, bMakeVisible);
    }
    // "Kap1", "Kap2" ... from the name for new documents.
    virtual void SetDefaultTitle(CDocument* pDocument);
    // yesAlreadyOpen (with the document) for a file one of its documents
    // shows; yesAttemptNative for its own extension, else yesAttemptForeign.
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

    // Asks every document; FALSE when one must stay open.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual void OnIdle();

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nUntitledCount = 0;

protected:
    CPtrList m_docList;
};

// Any number of documents, each in frames of its own (MDI children).
class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;
    void LoadTemplate() override;
};

// The templates of the application and the operations over all of them.
class CDocManager
{
public:
    CDocManager() = default;
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount() const;

    // The file dialog, with the templates' filters (pTemplate's alone when
    // given) and "All Files (*.*)"; rFileName in: the offered name, out: the path.
    virtual BOOL DoPromptFileName(CString& rFileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    // An open document of the file is brought forward and returned; else
    // the best template opens it.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual void OnFileNew();
    virtual void OnFileOpen();
    virtual void OnIdle();

protected:
    CPtrList m_templateList;
};

// The most recently used files, newest first, kept in the profile as
// section lpszSection, entries lpszEntryFormat ("File%d") from 1, and
// shown in the menu as the commands nStart, nStart + 1 ...
class CRecentFileList
{
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);
    virtual ~CRecentFileList();
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex);
    const CString& operator[](int nIndex) const;
    virtual void Remove(int nIndex);
    // Puts the file first (once, compared without regard to case); the
    // oldest drops out of a full list.
    virtual void Add(LPCTSTR lpszPathName);
    // The menu text of entry nIndex: the file name, with as much of its
    // folder as fits m_nMaxDisplayLength (the current folder left out).
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Rebuilds the menu items of the list in place of the first one.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    // UpdateMenu's frame for lists that show their entries their own way:
    // the first remembers the menu's own text, greys it for an empty list
    // and takes the list's items out (FALSE: nothing to insert); the second
    // tells the menu's update loop about the items inserted at m_nIndex.
    BOOL KvBeginMenuUpdate(CCmdUI* pCmdUI);
    void KvEndMenuUpdate(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    CString* m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nSize;
    int m_nMaxDisplayLength;
    CString m_strOriginal; // the menu text of the first item before the list replaced it
};
