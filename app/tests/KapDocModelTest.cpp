// A new document's model record and defaults, emptying a document without
// leaks or double deletes, the current-document rules and the accessors into
// the model.
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "app/RUndoManager.h"
#include "core/RObArTypes.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "dialogs/VersionTable.h"
#include "drawing/RGroupObject.h"
#include "printing/RPrintSettings.h"
#include "project/RLayers.h"
#include "project/SettingsResolver.h"
#include "loads/RTrussAuxData.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "walls/RWallType.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinSync.h"

#include <cfloat>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <thread>
#include <utility>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace kv_kapdocmodeltest
{

// Records its own deletion, and which document was current then: a second
// deletion of the same object shows as a repeated id.
class CCountedObject : public CRObject
{
public:
    // The counter is raised before it is read, so ids start at 1 once SetUp has set it to 0. The
    // layer matters just to the counting by layer.
    explicit CCountedObject(int nLayer = 0) : m_nId(++s_nMade) { m_nLayer = nLayer; }
    ~CCountedObject() override
    {
        s_aDeleted.push_back(m_nId);
        // Overwritten by each deletion, so after a run of deletions it tells which document was
        // current at the last one.
        s_pCurrentAtDeletion = pGetActiveDoc();
    }

    int m_nId;
    // The statics outlive the objects, which is what lets a test look at deletions afterwards.
    // They are shared by the whole process, so SetUp has to reset them.
    static int s_nMade;
    static std::vector<int> s_aDeleted;
    static CKapDoc* s_pCurrentAtDeletion;
};

int CCountedObject::s_nMade = 0;
std::vector<int> CCountedObject::s_aDeleted;
CKapDoc* CCountedObject::s_pCurrentAtDeletion = nullptr;

// Each test starts and ends with no forced document and starts with empty deletion records.
// Counted objects on the stack also record themselves when they go out of scope, so a test reads
// the records while those objects still live.
class KapDocModelTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // A document left forced from elsewhere would change what pGetActiveDoc returns, and with
        // it the results of the tests on the current document.
        vSetForcedDoc(nullptr);
        CCountedObject::s_nMade = 0;
        CCountedObject::s_aDeleted.clear();
        CCountedObject::s_pCurrentAtDeletion = nullptr;
    }
    void TearDown() override
    {
        // Some tests force a document without a scope, so nothing else is sure to undo it before
        // the base class cleans up.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
};

TEST_F(KapDocModelTest, NewDocumentHasTheDefaultsOfAnEmptyProject)
{
    CKapDoc doc;
    CRProjectData* pModel = doc.pGetProjectData();
    ASSERT_NE(pModel, nullptr);
    EXPECT_EQ(pModel->pGetDoc(), &doc);
    EXPECT_EQ(pModel->m_pLoadTransferDoc, &doc);

    // Asserted, not just expected, because the loop below indexes the array up to 14.
    ASSERT_EQ(doc.m_asString.GetSize(), 15);
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(doc.m_asString[i].IsEmpty()) << i;
    EXPECT_EQ(doc.eDesignCode, 7);
    ASSERT_NE(doc.pGetSelection(), nullptr);
    EXPECT_EQ(doc.pGetSelection()->GetSize(), 0);
    EXPECT_EQ(doc.pGetCurrentWallType(), nullptr);
    EXPECT_EQ(doc.m_bProjectReader, 1);
    EXPECT_TRUE(doc.bGetTrussListFlag());

    CGRect rcArea;
    // The getter fills the caller's rectangle and returns a reference to that same one, so the
    // addresses are compared. With no objects the area is not a valid rectangle.
    EXPECT_EQ(&doc.GetAreaRect(rcArea), &rcArea);
    EXPECT_FALSE(rcArea.bIsValid());

    EXPECT_EQ(pModel->m_nNextTrussId, 1);
    EXPECT_EQ(pModel->m_bBackground, 1);
    EXPECT_EQ(pModel->m_bUseLayers, 1);
    EXPECT_EQ(pModel->m_bLastFlag, 1);
    EXPECT_EQ(pModel->m_bViewerWritten, 0);
    EXPECT_EQ(pModel->m_bDesignDeleted, 0);
    EXPECT_EQ(pModel->m_bImportedObjects, 0);
    EXPECT_EQ(pModel->m_bInSerialize, 0);
    EXPECT_TRUE(pModel->m_strTemplateName.IsEmpty());
    EXPECT_EQ(pModel->m_nCommonOverride21, -1);
    EXPECT_EQ(pModel->m_nCommonOverride22, -1);
    EXPECT_EQ(pModel->m_bLastPenOverride, 0);
    EXPECT_EQ(pModel->m_pOwnedObject, nullptr);

    // The two getters hand out the same pointer, so a change made through one is seen through the
    // other.
    EXPECT_EQ(doc.pGetFloorTrussLengths(), doc.pGetRimJoistDefaults()) << "one record";
    EXPECT_DOUBLE_EQ(doc.pGetFloorTrussLengths()->m_dDepth, 219.0);
    EXPECT_DOUBLE_EQ(doc.pGetFloorTrussLengths()->m_dSpacing, 600.0);
    EXPECT_EQ(doc.nGetNogginLevel(), 0);
    EXPECT_DOUBLE_EQ(doc.dGetPerimeterNogginOffset(), 100.0);
    EXPECT_EQ(doc.nGetPerimeterNogginType(), -1);
    EXPECT_EQ(doc.nGetLineCommandMode(), 0);
    EXPECT_TRUE(doc.bGetTrussListFlag());
    EXPECT_TRUE(doc.bGetDesignWarningFlag());

    // The undo manager follows the built-in [Security] defaults.
    EXPECT_EQ(doc.pGetUndoManager()->m_bEnabled, 1);
    EXPECT_EQ(doc.pGetUndoManager()->m_nMax, 10);

    // The names serve the failure messages, as one loop checks all the arrays.
    const struct
    {
        const char* pszName;
        const CObArray* pArray;
    } aArrays[] = {
        {"main trusses", doc.pGetTrussAr()},
        {"changed trusses", doc.pGetChangedTrussAr()},
        {"walls", doc.pGetWallAr()},
        {"braces", doc.pGetBraceAr()},
        {"openings", doc.pGetOpeningAr()},
        {"cassettes", doc.pGetCassetteAr()},
        {"hoist-load lines", doc.pGetHoistLoadLineAr()},
        {"roving-load lines", doc.pGetHoistLoadLineAr2()},
        {"module lines", doc.pGetModuleLineAr()},
        {"roof sections", doc.pGetRoofSectionAr()},
        {"3D drawing objects", doc.pGet3DDrawingObjectAr()},
        {"rich texts", doc.pGetRichTextAr()},
        {"group marks", doc.pGetGroupmarkAr()},
    };
    for (const auto& entry : aArrays)
    {
        ASSERT_NE(entry.pArray, nullptr) << entry.pszName;
        EXPECT_EQ(entry.pArray->GetSize(), 0) << entry.pszName;
    }
    EXPECT_EQ(doc.pGetLoadTransferMap()->GetCount(), 0);
    EXPECT_EQ(doc.pGetPendingTrussUpdates()->GetSize(), 0);
    EXPECT_EQ(doc.pGetQuantityChanges()->GetMap().GetCount(), 0);
    EXPECT_EQ(pModel->m_aNotes.GetSize(), 0);
    EXPECT_NE(doc.pGetDefault3DDrawingObject(), nullptr);
    EXPECT_NE(doc.pGetDefaultPolygon(), nullptr);
}

TEST_F(KapDocModelTest, ConstructionReadsTheUndoAndSaveInVersionSettings)
{
    // Setting names come from the string table.
    vUseResourceLibrary();
    // Settings 53 and 54 must be written before the document is made, as its constructor reads
    // them: 53 gives the undo limit and 54 whether undo is enabled. Both values differ from the
    // built-in 10 and 1.
    vSetSetting(SETTING_SECTION_SECURITY, 53, 25);
    vSetSetting(SETTING_SECTION_SECURITY, 54, 0);
    vSetSaveInVersion(15);

    CKapDoc doc;
    EXPECT_EQ(doc.pGetUndoManager()->m_nMax, 25);
    EXPECT_EQ(doc.pGetUndoManager()->m_bEnabled, 0);
    EXPECT_EQ(doc.pGetProjectData()->m_nSaveInVersion, 15);
    EXPECT_EQ(doc.pGetProjectData()->m_nSaveInVersion2, 15);
    EXPECT_EQ(doc.nGetSaveInVersion(), 15);

    // A later change of the program setting reaches the open project's model.
    vSetSaveInVersion(0);
    EXPECT_EQ(doc.pGetProjectData()->m_nSaveInVersion, 0);
    EXPECT_EQ(doc.pGetProjectData()->m_nSaveInVersion2, 0);
}

TEST_F(KapDocModelTest, EmptyingDeletesEveryObjectOnceWithTheDocumentCurrent)
{
    CKapDoc doc;
    // Ids, not pointers, are kept, since the objects are gone by the time of the comparison.
    std::set<int> expected;
    // Notes the id of each object as it is made, so that the expected set needs no separate upkeep
    // when an array is added to the list below.
    auto pMake = [&expected] {
        auto* p = new CCountedObject;
        expected.insert(p->m_nId);
        return p;
    };

    // One object for each of these 26 arrays, so an array that emptying misses shows as an id
    // lacking from the deleted ones.
    for (CObArray* pArray : std::initializer_list<CObArray*>{
             doc.pGetTrussAr(), doc.pGetWallAr(), doc.pGetBraceAr(), doc.pGetOpeningAr(), doc.pGetCassetteAr(),
             doc.pGetMLineAr(), doc.pGetRichTextAr(), doc.pGetHelpLineAr(), doc.pGetSpaceAr(), doc.pGetHelpCircleAr(),
             doc.pGetBasicTrussAr(), doc.pGetHoistLoadLineAr2(), doc.pGetPlaneAr(), doc.pGetTextAr(),
             doc.pGetViewPortAr(), doc.pGetQuoRoofAr(), doc.pGetQuoTrussAr(), doc.pGetPieceAr(), doc.pGetDetailAr(),
             doc.pGetDocViewPortAr(), doc.pGetBookmarkAr(), doc.pGetDeckingBoundaryAr(),
             doc.pGetDeckingComponentAr(), doc.pGetJoistSOPAr(), doc.pGetImportedObjectAr(),
             doc.pGetBackgroundMLineAr()})
        pArray->Add(pMake());
    // Load areas 1 hold those of 3 and 2 again.
    for (CObArray* pArray : {doc.pGetLoadAreaAr3(), doc.pGetLoadAreaAr2()})
    {
        // The same object goes into two arrays, so deleting the contents of both would delete it
        // twice.
        CRObject* pArea = pMake();
        pArray->Add(pArea);
        doc.pGetLoadAreaAr()->Add(pArea);
    }
    doc.pGetBackgroundList()->AddTail(pMake());

    // Lists that only point at objects owned elsewhere keep them alive until
    // their owner deletes them, and are not left pointing at freed objects.
    CRObject* pTruss = static_cast<CRObject*>(doc.pGetTrussAr()->GetAt(0));
    // The truss is now in the changed trusses and the selection as well as in its own array. It
    // counts once in the expected set, so just one of these may delete it.
    doc.pGetChangedTrussAr()->Add(pTruss);
    // Called for its effect: it fills the combined array, which then also points at the truss when
    // the document is emptied.
    doc.pGetAllTrussAr();
    doc.pGetSelection()->Add(pTruss);

    // These two are put into the drawing lists and then into other arrays as well. They bring the
    // expected set to 31 objects: 26 from the arrays, 2 load areas, 1 background object and these
    // 2.
    CRObject* pBottom = pMake();
    CRObject* pTop = pMake();
    doc.pGetDrawingList(0)->AddTail(pBottom);
    doc.pGetDrawingList(1)->AddTail(pTop);
    doc.pGetModuleLineAr()->Add(pBottom);
    doc.pGetHoistLoadLineAr()->Add(pTop);
    doc.pGet3DDrawingObjectAr()->Add(pTop);
    doc.vAddInvalidObject(pTop);

    // A wall type is no counted object, so its own deletion is not recorded. What is checked for
    // it is that the array is empty and that the current type no longer points at it.
    CRWallType* pType = new CRWallType;
    doc.pGetWallTypeAr()->Add(pType);
    doc.vSetCurrentWallType(pType);
    CRSelAr* pOldSelection = doc.pGetSelection();
    (void)pOldSelection;

    doc.DeleteContents();

    // A set drops repeated ids, so it shows which objects were deleted but not how often. The size
    // of the vector is compared as well: deletions of 1, 1 and 2 give the set {1, 2}, but a vector
    // of 3.
    const std::set<int> deleted(CCountedObject::s_aDeleted.begin(), CCountedObject::s_aDeleted.end());
    EXPECT_EQ(deleted, expected);
    EXPECT_EQ(CCountedObject::s_aDeleted.size(), expected.size()) << "an object was deleted twice";
    // Nothing was forced before the call, so DeleteContents itself makes the document current
    // while it deletes. The next check shows that it also undoes this.
    EXPECT_EQ(CCountedObject::s_pCurrentAtDeletion, &doc);
    EXPECT_FALSE(bIsDocForced());

    for (const CObArray* pArray : std::initializer_list<const CObArray*>{
             doc.pGetTrussAr(), doc.pGetChangedTrussAr(), doc.pGetAllTrussAr(), doc.pGetWallAr(),
             doc.pGetModuleLineAr(), doc.pGetHoistLoadLineAr(), doc.pGet3DDrawingObjectAr(), doc.pGetInvalidObjects(),
             doc.pGetWallTypeAr()})
        EXPECT_EQ(pArray->GetSize(), 0);
    EXPECT_TRUE(doc.pGetDrawingList(0)->IsEmpty());
    EXPECT_TRUE(doc.pGetDrawingList(1)->IsEmpty());
    EXPECT_TRUE(doc.pGetBackgroundList()->IsEmpty());
    EXPECT_EQ(doc.pGetLoadAreaAr()->GetSize(), 0);
    EXPECT_EQ(doc.pGetCurrentWallType(), nullptr);
    // Fetched afresh, since a pointer to the selection taken before the emptying need not be the
    // one in use now. The document must still have a selection, if an empty one.
    ASSERT_NE(doc.pGetSelection(), nullptr);
    EXPECT_EQ(doc.pGetSelection()->GetSize(), 0);

    // Emptying an empty document again deletes nothing more.
    doc.DeleteContents();
    EXPECT_EQ(CCountedObject::s_aDeleted.size(), expected.size());
}

TEST_F(KapDocModelTest, EmptyingWithoutPreviewsKeepsTheBackground)
{
    CKapDoc doc;
    // With 0 here, emptying leaves both the background list and the background lines alone. The
    // object in the drawing list is there to show that the rest is still emptied.
    doc.m_nStorePreviews = 0;
    CCountedObject* pBackground = new CCountedObject;
    CCountedObject* pBackgroundLine = new CCountedObject;
    doc.pGetBackgroundList()->AddTail(pBackground);
    doc.pGetBackgroundMLineAr()->Add(pBackgroundLine);
    doc.pGetDrawingList(0)->AddTail(new CCountedObject);

    doc.DeleteContents();

    // The one deletion is the object from the drawing list; the two background objects live on.
    EXPECT_EQ(CCountedObject::s_aDeleted.size(), 1u);
    ASSERT_EQ(doc.pGetBackgroundList()->GetCount(), 1);
    EXPECT_EQ(doc.pGetBackgroundList()->GetHead(), pBackground);
    ASSERT_EQ(doc.pGetBackgroundMLineAr()->GetSize(), 1);

    // Switched back on, the same call now deletes the two background objects too, which takes the
    // count from 1 to 3. It also frees them before the document goes.
    doc.m_nStorePreviews = 1;
    doc.DeleteContents();
    EXPECT_EQ(CCountedObject::s_aDeleted.size(), 3u);
    EXPECT_TRUE(doc.pGetBackgroundList()->IsEmpty());
}

TEST_F(KapDocModelTest, EmptyingKeepsAnOuterForcedDocument)
{
    CKapDoc outer, doc;
    // Forced directly and not through a scope, so it stays forced until the end of the test.
    vSetForcedDoc(&outer);
    doc.pGetWallAr()->Add(new CCountedObject);
    doc.DeleteContents();
    // The outer document stayed current throughout, as nested scopes do.
    EXPECT_EQ(CCountedObject::s_pCurrentAtDeletion, &outer);
    EXPECT_EQ(pGetActiveDoc(), &outer);
}

TEST_F(KapDocModelTest, CurrentDocumentFollowsTheForcedScopes)
{
    CKapDoc first, second;
    // No main window, nothing forced: no current document.
    EXPECT_EQ(pGetActiveDoc(), nullptr);
    EXPECT_FALSE(bIsDocForced());
    {
        CForcedDocScope scope(&first);
        EXPECT_EQ(pGetActiveDoc(), &first);
        EXPECT_TRUE(bIsDocForced());
        {
            // An inner scope does not displace the document forced by the outer one, so code
            // called from within a scope keeps working on the outer document, even if it opens a
            // scope for another.
            CForcedDocScope inner(&second);
            EXPECT_EQ(pGetActiveDoc(), &first);
        }
        EXPECT_EQ(pGetActiveDoc(), &first);
    }
    EXPECT_EQ(pGetActiveDoc(), nullptr);
    {
        // Without a document and without a window there is none to force.
        CForcedDocScope scope;
        EXPECT_EQ(pGetActiveDoc(), nullptr);
    }
    {
        CForcedDocScope scope(&second);
        // Changes the forced document behind the scope's back. When the scope ends, it must
        // restore the null it found at its start and not leave first in force.
        vSetForcedDoc(&first);
    }
    // The scope puts back what was forced before it, not what it found later.
    EXPECT_EQ(pGetActiveDoc(), nullptr);
}

TEST_F(KapDocModelTest, DestroyedForcedDocumentIsNoLongerCurrent)
{
    auto* pDoc = new CKapDoc;
    // Deleted while still forced: the document has to withdraw itself, or pGetActiveDoc would
    // return a dangling pointer.
    vSetForcedDoc(pDoc);
    delete pDoc;
    EXPECT_EQ(pGetActiveDoc(), nullptr);
}

TEST_F(KapDocModelTest, AllTrussArrayIsRebuiltOnEachCall)
{
    CKapDoc doc;
    // These objects are on the stack, after doc, and so are destroyed before it. The arrays must
    // let go of them before the end of the test.
    CCountedObject main1, main2, basic;
    doc.pGetTrussAr()->Add(&main1);
    doc.pGetTrussAr()->Add(&main2);
    doc.pGetBasicTrussAr()->Add(&basic);
    // The order matters: the main trusses as they stand in their array, then the basic ones.
    const CObject* aExpected[] = {&main1, &main2, &basic};
    // A second call must give three entries again, and not append to those of the first to make
    // six.
    for (int nCall = 0; nCall < 2; ++nCall)
    {
        CRTrussAr* pAll = doc.pGetAllTrussAr();
        ASSERT_EQ(pAll->GetSize(), 3) << nCall;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pAll->GetAt(i), aExpected[i]);
    }
    // With both sources empty, the last call rebuilds the combined array as empty too, so doc
    // holds no pointer to the stack objects when they are destroyed.
    doc.pGetTrussAr()->RemoveAll();
    doc.pGetBasicTrussAr()->RemoveAll();
    doc.pGetAllTrussAr();
}

// The combined array made on the framework's thread or on another one (the
// 3D window's render thread) holds the main trusses then the basic ones after
// every kind of change: to either source, through a writable hand-out of a
// source's element, and by a caller through the combined array itself. Asked
// again with nothing changed, it is left untouched.
TEST_F(KapDocModelTest, AllTrussArrayFollowsEveryChangeAndIsLeftAloneOtherwise)
{
    // Declared before doc so that it outlives it. An application object is made just when the
    // process has no framework thread yet.
    std::unique_ptr<CWinApp> pOwnApp;
    if (AfxGetThread() == nullptr)
        pOwnApp = std::make_unique<CWinApp>("KapDocModelTest");
    CWinThread* pThread = AfxGetThread();
    // The framework's thread object is told that it runs on this thread, so that calls made here
    // come from the framework's thread and those from a std::thread do not. The old id is put back
    // at the end.
    const DWORD nOldThread = pThread->m_nThreadID;
    pThread->m_nThreadID = GetCurrentThreadId();

    CKapDoc doc;
    // With nine objects and hundreds of additions the arrays come to hold the same pointer many
    // times, so the comparison has to be by position and not by mere presence.
    CCountedObject aPool[9];
    CRTrussAr& aMain = *doc.pGetTrussAr();
    CRObAr& aBasic = *doc.pGetBasicTrussAr();
    // A fixed seed repeats the same changes on each run, so that a failing step number can be
    // found again.
    std::mt19937 random(68);
    // Gives 0 to n - 1, so n must be at least 1. That is why the removals and replacements below
    // first check for an empty array, while the insertion passes the size plus one, which also
    // allows a place at the end.
    auto nRandom = [&](INT_PTR n) { return INT_PTR(std::uniform_int_distribution<long long>(0, n - 1)(random)); };
    auto pAny = [&] { return &aPool[nRandom(9)]; };
    // Each change gets the combined array but uses it just when the change is made through it.
    // Those changes leave it differing from its sources, and the next request must put it right.
    // The last entry changes nothing, so that a step without a change is covered too.
    const std::function<void(CObArray&)> aChanges[] = {
        [&](CObArray&) { aMain.Add(pAny()); },
        [&](CObArray&) { aBasic.Add(pAny()); },
        [&](CObArray&) { aMain.InsertAt(nRandom(aMain.GetSize() + 1), pAny()); },
        [&](CObArray&) { if (aMain.GetSize() > 0) aMain.RemoveAt(nRandom(aMain.GetSize())); },
        [&](CObArray&) { if (aBasic.GetSize() > 0) aBasic.RemoveAt(nRandom(aBasic.GetSize())); },
        [&](CObArray&) { if (aMain.GetSize() > 0) aMain[nRandom(aMain.GetSize())] = pAny(); },
        [&](CObArray&) { if (aBasic.GetSize() > 0) aBasic.GetData()[nRandom(aBasic.GetSize())] = pAny(); },
        [&](CObArray& aAll) { if (aAll.GetSize() > 0) aAll.SetAt(nRandom(aAll.GetSize()), pAny()); },
        [&](CObArray& aAll) { if (aAll.GetSize() > 0) aAll.RemoveAt(nRandom(aAll.GetSize())); },
        [&](CObArray& aAll) { aAll.Add(pAny()); },
        [&](CObArray& aAll) { if (aAll.GetSize() > 1) std::swap(aAll.ElementAt(0), aAll.ElementAt(aAll.GetSize() - 1)); },
        [&](CObArray&) {},
    };
    // Asks for the combined array on the chosen thread and compares it, entry by entry, with one
    // put together here from the two sources.
    auto vCheck = [&](int nStep, bool bOtherThread) {
        CRTrussAr* pAll = nullptr;
        // Joined at once, so the two threads never use the document at the same time and pAll is
        // set before it is read.
        if (bOtherThread)
            std::thread([&] { pAll = doc.pGetAllTrussAr(); }).join();
        else
            pAll = doc.pGetAllTrussAr();
        // Read without a writable hand-out, which would count as a change.
        const CObArray &aM = aMain, &aB = aBasic, &aA = *pAll;
        // Copied into a vector, so that the basic trusses can be appended without touching the
        // source array.
        std::vector<const CObject*> aExpected(aM.GetData(), aM.GetData() + aM.GetSize());
        aExpected.insert(aExpected.end(), aB.GetData(), aB.GetData() + aB.GetSize());
        const std::vector<const CObject*> aGot(aA.GetData(), aA.GetData() + aA.GetSize());
        EXPECT_EQ(aGot, aExpected) << "step " << nStep << (bOtherThread ? " on another thread" : "");
    };
    for (int nStep = 0; nStep < 400; ++nStep)
    {
        // About one step in three has its first request after the change come from the other
        // thread.
        const bool bOtherThread = nRandom(3) == 0;
        // Fetched before the change, so that the array is up to date when the change is made. The
        // reference is used again after later requests, which rely on getting the same array
        // object.
        CRTrussAr& aAll = *doc.pGetAllTrussAr();
        aChanges[nRandom(std::size(aChanges))](aAll);
        vCheck(nStep, bOtherThread);
        // If the first check ran on the other thread, this one shows that the framework's thread
        // sees the array as rebuilt there.
        vCheck(nStep, false);
        // Nothing changed since: no call, on either thread, touches it.
        const unsigned long long nVersion = std::as_const(aAll).KvVersion();
        vCheck(nStep, true);
        vCheck(nStep, false);
        // An equal version means that the two requests above left the array alone. Equal contents
        // would not show it, as a rebuild gives the same contents again.
        EXPECT_EQ(std::as_const(aAll).KvVersion(), nVersion) << "step " << nStep;
    }
    // The pool is destroyed before doc, so both sources and then the combined array are cleared of
    // its pointers.
    aMain.RemoveAll();
    aBasic.RemoveAll();
    doc.pGetAllTrussAr();
    pThread->m_nThreadID = nOldThread;
}

TEST_F(KapDocModelTest, MessageAnswerSlots)
{
    CKapDoc doc;
    // Indexes 0 to 2 have slots of their own. The others tried, below and above that range, share
    // slot 3: both -1 and 1000 give pFirst + 3, so a bad index cannot reach outside the slots.
    const struct
    {
        int nIndex;
        int nSlot;
    } aCases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}, {-1, 3}, {1000, 3}};
    int* pFirst = doc.pGetDontShowFlag(0);
    for (const auto& c : aCases)
        EXPECT_EQ(doc.pGetDontShowFlag(c.nIndex), pFirst + c.nSlot) << c.nIndex;
}

TEST_F(KapDocModelTest, LastPenValuesFollowTheCommonSettingsUntilSet)
{
    CKapDoc doc;
    // The real setting is cut to a whole number, not rounded: 35.7 gives 35.
    doc.pGetCommon()->vSetReal(152, 35.7);
    doc.pGetCommon()->vSetFlag(31, 1);
    EXPECT_EQ(doc.nGetLastPenValue(), 35);
    EXPECT_TRUE(doc.bGetLastPenFlag());
    doc.pGetCommon()->vSetFlag(31, 0);
    // Flags and integers are numbered separately. Flag 31 is 0 and integer 31 is 1, so reading the
    // wrong one would return true.
    doc.pGetCommon()->vSetInt(31, 1);
    EXPECT_FALSE(doc.bGetLastPenFlag()) << "the flag, not the 16-bit setting of that number";

    doc.vSetLastPenFlag(true);
    // The flag alone does not switch the override on.
    EXPECT_FALSE(doc.bGetLastPenFlag());
    // Setting the value is what switches the override on. The flag set earlier was kept and takes
    // effect from here.
    doc.vSetLastPenValue(7);
    EXPECT_EQ(doc.nGetLastPenValue(), 7);
    EXPECT_TRUE(doc.bGetLastPenFlag());
    // With the override on, the common setting no longer matters: 7 stays, not 90.
    doc.pGetCommon()->vSetReal(152, 90.0);
    EXPECT_EQ(doc.nGetLastPenValue(), 7);
}

TEST_F(KapDocModelTest, CommonFlag188AndProjectFlags)
{
    CKapDoc doc;
    // Among these values 1 alone means on. 2 and -1 count as off, so the test is for equality with
    // 1 and not for nonzero.
    const struct
    {
        int nSetting;
        bool bOff;
    } aCases[] = {{0, true}, {1, false}, {2, true}, {-1, true}};
    for (const auto& c : aCases)
    {
        doc.pGetCommon()->vSetInt(188, c.nSetting);
        EXPECT_EQ(doc.bIsCommonFlag188Off(), c.bOff) << c.nSetting;
    }
    doc.vSetCommonFlag188(true);
    EXPECT_EQ(doc.pGetCommon()->nGetInt(188), 1);
    doc.vSetCommonFlag188(false);
    EXPECT_EQ(doc.pGetCommon()->nGetInt(188), 0);

    EXPECT_FALSE(doc.bIsProjectFlagSet(3));
    doc.vSetProjectFlag(3);
    EXPECT_TRUE(doc.bIsProjectFlagSet(3));
    EXPECT_FALSE(doc.bIsProjectFlagSet(4));
}

TEST_F(KapDocModelTest, TextPairsAreLookedUpExactly)
{
    CKapDoc doc;
    doc.m_mapTextPairs["Key"] = "Value";
    // Starts with old text, to show that a hit replaces it and a miss clears it rather than
    // leaving it for the caller to mistake for a result.
    CString strOut = "stale";
    EXPECT_TRUE(doc.bGetTextPair("Key", strOut));
    EXPECT_EQ(strOut, "Value");
    strOut = "stale";
    // The key differs in its case alone, and that is enough to miss.
    EXPECT_FALSE(doc.bGetTextPair("key", strOut));
    EXPECT_TRUE(strOut.IsEmpty());
}

TEST_F(KapDocModelTest, DeckingAndSetOutPointListsAddAndRemoveByIdentity)
{
    CKapDoc doc;
    CCountedObject a, b, absent;
    doc.vAddDeckingBoundary(&a);
    doc.vAddDeckingBoundary(&b);
    // Removing an object that is not in the list must leave the two others in place.
    doc.vRemoveDeckingBoundary(&absent);
    ASSERT_EQ(doc.pGetDeckingBoundaryAr()->GetSize(), 2);
    doc.vRemoveDeckingBoundary(&a);
    ASSERT_EQ(doc.pGetDeckingBoundaryAr()->GetSize(), 1);
    EXPECT_EQ(doc.pGetDeckingBoundaryAr()->GetAt(0), &b);

    doc.vAddDeckingComponent(&a);
    // Adding the same component twice keeps one entry, so a single removal is enough to empty the
    // list.
    doc.vAddDeckingComponent(&a);
    EXPECT_EQ(doc.pGetDeckingComponentAr()->GetSize(), 1);
    doc.vRemoveDeckingComponent(&a);
    EXPECT_EQ(doc.pGetDeckingComponentAr()->GetSize(), 0);

    // A null is not stored, as the size of 1 below shows, and removing a null or an absent object
    // changes nothing.
    doc.vAddJoistSOP(nullptr);
    doc.vAddJoistSOP(&a);
    doc.vRemoveJoistSOP(nullptr);
    doc.vRemoveJoistSOP(&absent);
    ASSERT_EQ(doc.pGetJoistSOPAr()->GetSize(), 1);
    doc.vRemoveJoistSOP(&a);
    EXPECT_EQ(doc.pGetJoistSOPAr()->GetSize(), 0);

    // The entry for b is still there, and b is destroyed before doc.
    doc.pGetDeckingBoundaryAr()->RemoveAll();
}

TEST_F(KapDocModelTest, ContainsObjectLooksThroughArraysAndDrawingLists)
{
    CKapDoc doc;
    // One object in an array of main parts, one among the module lines, one in a drawing list and
    // one in none, so that each kind of place is searched.
    CCountedObject wall, moduleLine, drawn, loose;
    doc.pGetWallAr()->Add(&wall);
    doc.pGetModuleLineAr()->Add(&moduleLine);
    doc.pGetDrawingList(1)->AddTail(&drawn);
    EXPECT_TRUE(doc.bContainsObject(&wall));
    EXPECT_TRUE(doc.bContainsObject(&moduleLine));
    EXPECT_TRUE(doc.bContainsObject(&drawn));
    EXPECT_FALSE(doc.bContainsObject(&loose));
    EXPECT_FALSE(doc.bContainsObject(nullptr));
    // The containers drop the stack objects before those are destroyed.
    doc.pGetWallAr()->RemoveAll();
    doc.pGetModuleLineAr()->RemoveAll();
    doc.pGetDrawingList(1)->RemoveAll();
}

TEST_F(KapDocModelTest, CountOnLayerSkipsEmptyEntriesAndCountsGroupMembers)
{
    CCountedObject onLayer(2), otherLayer(1);
    CRGroupObject group;
    group.vSetMemberLayer(2, true);
    // The group gets members on layers 2, 2 and 5, so counts by layer differ from a count of its
    // members, which would give 3.
    for (int nLayer : {2, 2, 5})
        group.vAddMember(new CCountedObject(nLayer), false);

    CRObAr aObjects;
    aObjects.Add(&onLayer);
    // An empty entry in the middle, which must be passed over without ending the count.
    aObjects.Add(nullptr);
    aObjects.Add(&otherLayer);
    aObjects.Add(&group);
    // The group counts its two members on layer 2, not itself.
    EXPECT_EQ(nCountOnLayer(2, aObjects), 3);
    EXPECT_EQ(nCountOnLayer(1, aObjects), 1);
    // No object in the array is itself on layer 5, so this 1 comes from inside the group.
    EXPECT_EQ(nCountOnLayer(5, aObjects), 1);

    // The rich-text form skips objects that are not rich texts.
    RichTextArray aTexts;
    aTexts.Add(&onLayer);
    // The object is on layer 2 and the other form would count it; here its type rules it out.
    EXPECT_EQ(nCountOnLayer(2, aTexts), 0);
}

TEST_F(KapDocModelTest, ArrayHelpers)
{
    CCountedObject a, b;
    CRObAr aObjects;
    aObjects.Add(nullptr);
    aObjects.Add(&a);
    aObjects.Add(nullptr);
    aObjects.Add(&b);
    aObjects.Add(nullptr);
    // The index counts the empty entries too: b stands at 3 behind two nulls and a.
    EXPECT_EQ(iIndexOfObject(aObjects, &b), 3);
    EXPECT_EQ(iIndexOfObject(aObjects, &aObjects), -1);
    // The remaining entries close up in their old order, so a moves from 1 to 0 and b from 3 to 1.
    vRemoveEmptyEntries(aObjects);
    ASSERT_EQ(aObjects.GetSize(), 2);
    EXPECT_EQ(aObjects.GetAt(0), &a);
    EXPECT_TRUE(bRemoveObject(aObjects, &a));
    // The second removal finds nothing and says so by its result, without touching the remaining
    // entry.
    EXPECT_FALSE(bRemoveObject(aObjects, &a));
    ASSERT_EQ(aObjects.GetSize(), 1);

    // Only imported drawings are deleted; every entry leaves the array.
    aObjects.Add(new CCountedObject);
    const size_t nDeletedBefore = CCountedObject::s_aDeleted.size();
    // Taken before the call, since the array is empty afterwards and would leave no way to reach
    // the object. Entry 0 is b, on the stack.
    CObject* pKept = aObjects.GetAt(1);
    vDeleteImportedObjects(aObjects);
    EXPECT_EQ(aObjects.GetSize(), 0);
    EXPECT_EQ(CCountedObject::s_aDeleted.size(), nDeletedBefore);
    // It was not an imported drawing and so was not deleted with the array's entries; the test has
    // to free it.
    delete pKept;
}

TEST_F(KapDocModelTest, PathHelpers)
{
    // Exactly one separator ends up between the parts, whether neither, one or both bring their
    // own. An empty path gets none, so the result does not turn into a path from the root.
    const struct
    {
        const char* pszPath;
        const char* pszPart;
        const char* pszJoined;
    } aCases[] = {
        {"C:\\Jobs", "Roof.kqp", "C:\\Jobs\\Roof.kqp"},
        {"C:\\Jobs\\", "Roof.kqp", "C:\\Jobs\\Roof.kqp"},
        {"C:\\Jobs\\", "\\Roof.kqp", "C:\\Jobs\\Roof.kqp"},
        {"", "Roof.kqp", "Roof.kqp"},
    };
    for (const auto& c : aCases)
    {
        CString strPath = c.pszPath;
        EXPECT_TRUE(bAppendPath(strPath, c.pszPart)) << c.pszPath;
        EXPECT_EQ(strPath, c.pszJoined) << c.pszPath;
    }
    // Three characters and 250 more make 253. A separator and ten further characters would give
    // 264, beyond the Win32 MAX_PATH of 260, so the call refuses and leaves the path as it was.
    CString strLong = "C:\\" + CString(std::string(250, 'a').c_str());
    const CString strBefore = strLong;
    EXPECT_FALSE(bAppendPath(strLong, "0123456789"));
    EXPECT_EQ(strLong, strBefore);

    const CString strFile = "C:\\Work\\Empty.TXT";
    // The file starts with contents, to show that an existing file is cut to nothing and not just
    // left in place.
    WriteHostFile(DrivePath("c/Work/Empty.TXT"), "old bytes");
    vCreateEmptyFile(strFile);
    EXPECT_EQ(ReadHostFile(DrivePath("c/Work/Empty.TXT")), "");

    CStringArray asFiles;
    EXPECT_TRUE(bAddExistingFile(strFile, asFiles));
    // True means that the file exists, not that it was added: the second call also returns true,
    // yet the list keeps one entry. The entry is stored in lower case.
    EXPECT_TRUE(bAddExistingFile(strFile, asFiles));
    EXPECT_FALSE(bAddExistingFile("C:\\Work\\Missing.txt", asFiles));
    ASSERT_EQ(asFiles.GetSize(), 1);
    EXPECT_EQ(asFiles[0], "c:\\work\\empty.txt");
}

TEST_F(KapDocModelTest, PrintSettingsByKind)
{
    CKapDoc doc;
    // Kinds 1 to 4 have records of their own, and the others tried fall back to record 0. Kinds 5,
    // 7 and -1 thus share the settings of kind 0, and a change through one is a change for all of
    // them.
    const struct
    {
        int nKind;
        int nRecord;
        short nOrientation;
    } aCases[] = {{0, 0, 0}, {1, 1, 2}, {2, 2, 2}, {3, 3, 2}, {4, 4, 0}, {5, 0, 0}, {7, 0, 0}, {-1, 0, 0}};
    CRPrintSettings* pFirst = doc.pGetPrintSettings(0);
    for (const auto& c : aCases)
    {
        CRPrintSettings* pSettings = doc.pGetPrintSettings(c.nKind);
        EXPECT_EQ(pSettings, pFirst + c.nRecord) << c.nKind;
        EXPECT_EQ(pSettings->nOrientation, c.nOrientation) << c.nKind;
    }
    EXPECT_EQ(pFirst->nCopies, -1);
    EXPECT_EQ(pFirst->nPage, 1);
}

TEST_F(KapDocModelTest, ScopesWriteTheCacheSourceAndShowAllLayersAgain)
{
    const CString strFile = "C:\\Design\\general.zqp";
    WriteHostFile(DrivePath("c/Design/general.zqp"), "[General]\r\nDepth=5\r\n");
    {
        CDesignCacheScope scope(strFile, "C:\\Cache\\Roof");
        // The entry is written when the scope ends, not when it begins, so inside the scope the
        // file still has no source.
        EXPECT_EQ(strGetProfileString("General", "CacheSourceFile", "<none>", strFile), "<none>");
    }
    EXPECT_EQ(strGetProfileString("General", "CacheSourceFile", "<none>", strFile), "C:\\Cache\\Roof");

    CRLayers layers;
    layers.vSetCurrentOnly(true);
    const int nBefore = nLayerExportCount();
    // The count is raised by hand here, outside the scope. Leaving the scope brings it from
    // nBefore + 1 back to nBefore, so the increment must come first.
    ++nLayerExportCount();
    {
        CLayerExportScope scope;
        // Layers handed to the scope no longer show just the current one after it, although that
        // was switched on above.
        scope.vAddLayers(&layers);
    }
    EXPECT_EQ(nLayerExportCount(), nBefore);
    EXPECT_FALSE(layers.bGetCurrentOnly());
}

} // namespace kv_kapdocmodeltest

// The flag byte that the hoist design switch reads and the truss list's
// reading clears is the project's design-deleted flag: one value, whichever
// name sets it.
TEST(KapDocFlags, TheTrussListFlagIsTheDesignDeletedFlag)
{
    CKapDoc doc;
    // A new document starts with the flag set, so clearing it below is a real change. The value is
    // written through one name and read through the other, in both directions.
    ASSERT_TRUE(doc.bDesignWasDeleted());
    doc.vSetTrussListFlag(false);
    EXPECT_FALSE(doc.bDesignWasDeleted());
    doc.vSetTrussListFlag(true);
    EXPECT_TRUE(doc.bDesignWasDeleted());
}
