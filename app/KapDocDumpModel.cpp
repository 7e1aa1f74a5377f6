// The document's developer dump: which objects are asked for their trace
// description, in which order, and where the lines go.
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/TraceCapture.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCursor.h"
#include "loads/RTimeCase.h"
#include "printing/PathHelpers.h"
#include "roof/RRoofPlane.h"
#include "roofgen/RAutoPlanes.h"
#include "roofgen/RPolicy.h"
#include "runtime/ClassNames.h"
#include "runtime/DebugTrace.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RLiveLoad.h"
#include "trussedit/RFindMatching.h"
#include "trussedit/RListForm.h"
#include "views/KapView.h"
#include "walls/RWallType.h"

#include <memory>

namespace kvdumpmodel
{
// A null array is taken as empty, and elements that are not a CRObject are passed over.
void vAsk(CObArray* pObjects, int nCategory)
{
    if (pObjects == nullptr)
        return;
    for (INT_PTR i = 0; i < pObjects->GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(pObjects->GetAt(i)))
            pObject->vDebugPrint(nCategory);
}

// GetNext returns the current entry and moves pos on, so the loop header needs no step of its own.
void vAskList(CRDrawingObList& lst, int nCategory)
{
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pObject = lst.GetNext(pos))
            pObject->vDebugPrint(nCategory);
}

constexpr int nCategoryTables = 14;

// These categories run one job from the switch in vDumpModel; the others walk the whole model. For
// example 35 and 37 are single dumps, while 36 and 42 fall in the gaps and go to vDumpEveryObject.
bool bIsSingleDump(int nCategory)
{
    return (nCategory >= 24 && nCategory <= 35) || (nCategory >= 37 && nCategory <= 41) || nCategory == 43;
}
// Step by step through the model, each list in its own order.
void vDumpEveryObject(CKapDoc& doc, int nCategory)
{
    vAsk(doc.pGetHelpLineAr(), nCategory);
    vAsk(doc.pGetWallTypeAr(), nCategory);
    vAsk(doc.pGetWallAr(), nCategory);
    vAsk(doc.pGetMLineAr(), nCategory);
    vAsk(doc.pGetPlaneAr(), nCategory);
    vAsk(doc.pGetRoofPlaneAr(), nCategory);
    vAsk(doc.pGetTrussAr(), nCategory);
    vAsk(doc.pGetBasicTrussAr(), nCategory);
    vAskList(*doc.pGetDrawingList(0), nCategory);
    vAskList(*doc.pGetDrawingList(1), nCategory);
    vAskList(*doc.pGetBackgroundList(), nCategory);
    vAsk(doc.pGetTextAr(), nCategory);
    vAsk(doc.pGetRichTextAr(), nCategory);
    vAsk(doc.pGetBraceAr(), nCategory);
    // Of the project's records the active view's point buffer, the default
    // truss records (their tables only) and the frame's truss list answer.
    CKapView* pView = pGetActiveKapView();
    if (pView != nullptr)
        pView->pointBuffer.vDump(nCategory);
    if (nCategory == nCategoryTables)
    {
        doc.pGetDeadLoad()->vDebugPrint(nCategory);
        doc.pGetLiveLoad()->vDebugPrint(nCategory);
        doc.pGetBracing()->vDebugPrint(nCategory);
        doc.pGetDimensions()->vDebugPrint(nCategory);
    }
    // The list form is reached through the view's parent frame, so without a view, a child frame
    // or a list form this last step drops out.
    if (pView != nullptr)
        if (auto* pFrame = dynamic_cast<CKapChildFrame*>(pView->GetParentFrame()))
            if (CRListForm* pList = pFrame->pGetListForm())
                pList->vOnNotify(nCategory);
}

// Which main trusses are built like one of an earlier mark, and that mark.
void vDumpMatches(CKapDoc& doc)
{
    CRFindMatching finder(&doc);
    CRMatchAr aMatches;
    // The truss array is passed as both sides, so the trusses are compared among themselves.
    finder.vFindMatches(*doc.pGetTrussAr(), *doc.pGetTrussAr(), aMatches);
    for (INT_PTR i = 0; i < aMatches.GetSize(); ++i)
    {
        CString strLine;
        // Format takes untyped arguments, so each CString is cast to LPCTSTR. A match without a
        // truss prints an empty mark before the arrow.
        strLine.Format("Match: %s -> %s", aMatches[i].pTruss != nullptr ? (LPCTSTR)aMatches[i].pTruss->m_strMark : "",
                       (LPCTSTR)aMatches[i].strMark);
        vTrace(0, strLine);
    }
}

// The follow-up of changed trusses run on the selected ones: each enters
// with what its return span touches, what they carry is collected and
// flagged, and the set is emptied again.
void vDumpChangedTrussFollowUp(CKapDoc& doc)
{
    CRChangedTrussLists* pLists = doc.pGetChangedTrussAr();
    // The lists belong to the document, not to this dump, so entries left from earlier work are
    // cleared before the selection goes in.
    pLists->vClearTrussLists();
    CRSelAr* pSelection = doc.pGetSelection();
    if (pSelection != nullptr)
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(pSelection->GetAt(i)); pTruss != nullptr)
                pLists->vAddReturnTruss(&doc, pTruss);
    // Collecting works from the trusses added above and flagging from what was collected, so the
    // order of these calls matters.
    pLists->vCollectLoadedTrusses(&doc);
    pLists->vFlagLoadChanges(&doc);
    CStringArray aLines;
    pLists->vTrace(&doc, aLines);
    CStringArray aMarks;
    pLists->vGetLoadedMarks(aMarks);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        CObArray aOfMark;
        pLists->vGetLoadedByMark(aMarks[i], aOfMark);
        CString strLine;
        // GetSize returns an INT_PTR, which is wider than %d expects in a 64-bit build, hence the
        // cast to int.
        strLine.Format("\tcarried %s: %d", (LPCTSTR)aMarks[i], int(aOfMark.GetSize()));
        aLines.Add(strLine);
    }
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        vTrace(0, aLines[i]);
    // The dump leaves its mark on the document: the changed-truss lists end up empty and the
    // user's selection is dropped.
    pLists->vClearTrussLists();
    if (pSelection != nullptr)
        pSelection->vDeselectAll();
}

// The first two are values of nCategory. The third is an object type ID, so its 5 has nothing to
// do with nCategoryNothing.
constexpr int nCategoryClipboard = -2;
constexpr int nCategoryNothing = 5;
constexpr WORD nTypeDimensionLine = 5;
} // namespace kvdumpmodel

// Lines gather in the global trace buffer for the lifetime of this object; the file is not touched
// until the destructor. Emptying the buffer first keeps older lines out of it.
CTraceCapture::CTraceCapture(const CString& strPath) : m_strPath(strPath)
{
    rGetTraceBuffer().RemoveAll();
    vSetTraceBuffering(true);
}

CTraceCapture::~CTraceCapture()
{
    // Collecting stops either way, or later trace lines would pile up unseen.
    vSetTraceBuffering(false);
    CFile file;
    // modeCreate truncates a file that is already there. If it cannot be opened, the dump ends
    // without a message.
    if (!file.Open(m_strPath, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive))
        return;
    try
    {
        const CStringArray& arLines = rGetTraceBuffer();
        // Lines are written back to back with neither separator nor terminating null, so each line
        // must bring its own line end.
        for (INT_PTR i = 0; i < arLines.GetSize(); ++i)
            file.Write((LPCTSTR)arLines[i], UINT(arLines[i].GetLength()));
        file.Close();
    }
    catch (CFileException* e)
    {
        // An exception leaving a destructor would end the program, so a failed write stops here.
        // Abort closes the file without throwing again.
        e->Delete();
        file.Abort();
    }
}

// Takes one of three ways: the clipboard's dimension lines, a walk over every object, or a single
// job. The last two switch the frame's trace unit to nTarget for the duration and put it back
// afterwards.
void CKapDoc::vDumpModel(int nTarget, int nCategory)
{
    using namespace kvdumpmodel;
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (nCategory == nCategoryClipboard)
    {
        // Only the dimension lines on the clipboard answer; the trace
        // target stays as it is.
        if (pFrame != nullptr)
            for (INT_PTR i = 0; i < pFrame->m_Clipboard.GetSize(); ++i)
                if (auto* pObject = dynamic_cast<CRObject*>(pFrame->m_Clipboard.GetAt(i));
                    pObject != nullptr && nGetObjectTypeID(pObject) == nTypeDimensionLine)
                    pObject->vDebugPrint(nCategory);
        return;
    }
    CRTraceSettings saved;
    if (pFrame != nullptr)
    {
        saved = pFrame->m_traceSettings;
        pFrame->m_traceSettings.m_nUnit = nTarget;
    }
    if (!bIsSingleDump(nCategory))
    {
        // Category 5 only switches the trace unit and back, and prints nothing.
        if (nCategory != nCategoryNothing)
            vDumpEveryObject(*this, nCategory);
        if (pFrame != nullptr && AfxGetMainWnd() == pFrame)
            pFrame->m_traceSettings.m_nUnit = saved.m_nUnit;
        return;
    }
    {
        CWaitCursor wait;
        // Stays null unless the target is a file. It is destroyed at the end of this block, so the
        // file is written after the trace settings are restored and still under the wait cursor.
        std::unique_ptr<CTraceCapture> pCapture;
        if (nTarget == CRTraceSettings::UNIT_FILE)
        {
            CString strFolder, strTitle, strExtension;
            vSplitPath(GetPathName(), strFolder, strTitle, strExtension);
            // The dump lands beside the project with the extension replaced: folder "C:\Jobs\" and
            // title "Plan" give "C:\Jobs\Plan.uts". Nothing is put between the two, so the folder
            // must end in its own separator.
            pCapture = std::make_unique<CTraceCapture>(strFolder + strTitle + ".uts");
        }
        switch (nCategory)
        {
        case 25:
            vAsk(pGetBraceAr(), nCategory);
            // With design code 15 the trusses follow the braces, and they are asked with 27, not
            // 25.
            if (eDesignCode == 15)
                vAsk(pGetTrussAr(), 27);
            break;
        case 28:
            vRunPolicyCheck(nCategory, this);
            break;
        case 29:
            vDumpMatches(*this);
            break;
        case 30:
            vAsk(pGetRoofPlaneAr(), nCategory);
            break;
        case 31:
            vAutoRoofDocument(this);
            break;
        case 35:
            vDumpChangedTrussFollowUp(*this);
            break;
        case 39:
            // A selection narrows the dump to its objects, whatever their class; with nothing
            // selected all the trusses answer.
            if (pGetSelection() != nullptr && pGetSelection()->GetSize() > 0)
                vAsk(pGetSelection(), nCategory);
            else
                vAsk(pGetTrussAr(), nCategory);
            break;
        case 40:
            for (INT_PTR i = 0; i < pGetTimeCaseAr()->GetSize(); ++i)
                if (auto* pCase = dynamic_cast<CRTimeCase*>(pGetTimeCaseAr()->GetAt(i)))
                    pCase->vDebugPrint(nCategory, int(i) + 1);
            break;
        case 24: case 26: case 27: case 32: case 33: case 34: case 37: case 41: case 43:
            vAsk(pGetTrussAr(), nCategory);
            break;
        // Category 38 counts as a single dump but has no case, so it ends up here.
        default:
            break;
        }
        // The frame that is still the main window is the one whose settings
        // were taken, whether or not its window exists.
        if (pFrame != nullptr && AfxGetMainWnd() == pFrame)
        {
            // The full walk restores just the unit; here the file name goes back too, undoing a
            // change made while the job ran.
            pFrame->m_traceSettings.m_strFile = saved.m_strFile;
            pFrame->m_traceSettings.m_nUnit = saved.m_nUnit;
        }
    }
}

