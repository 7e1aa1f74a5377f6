// Groups of drawing objects: what each file format stores, how the members'
// layers answer, copies, dragging, drawing as one object, and how a group
// hands its members back when it dissolves.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "core/RPointBuffer.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "drawing/RRichText.h"
#include "drawing/RText.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/RLayers.h"
#include "runtime/TypeSelect.h"
#include "script/ImportedObject.h"
#include "views/GMoveObject.h"
#include "views/RDrawContext.h"
#include "views/tests/PlanViewTestSupport.h"

namespace kv_groupobjecttest
{
// Makes a line one unit long from (x, 0), so a test can tell its lines apart by their start. The
// caller gets a plain pointer and has to give it to a group or hold it itself.
CRLine* pLine(double x, int nLayer = 0)
{
    auto* p = new CRLine(CGPoint(x, 0), CGPoint(x + 1, 0));
    p->vSetLayer(nLayer);
    return p;
}

CRText* pText(const char* pszText, double x)
{
    auto* p = new CRText;
    p->strText = pszText;
    p->Pnt = CGPoint(x, 5);
    p->dHeight = 2.0;
    return p;
}

// Copies the member pointers in list order so that tests can use indexes. The vector owns nothing
// and does not follow later changes, so it is taken anew after each step.
std::vector<CRObject*> aMembersOf(CRGroupObject& group)
{
    std::vector<CRObject*> a;
    for (POSITION pos = group.pGetMembers()->GetHeadPosition(); pos != nullptr;)
        a.push_back(group.pGetMembers()->GetNext(pos));
    return a;
}

// The string is built from the whole range, not from a C string, so zero bytes in the archive do
// not end the search early. Class names can be looked for as well, since MFC archives write them
// as text.
bool bContainsBytes(const std::vector<BYTE>& aBytes, const char* psz)
{
    const std::string s(aBytes.begin(), aBytes.end());
    return s.find(psz) != std::string::npos;
}

// Stores and loads groups in memory under a chosen format number. The document is the forced
// active one for the length of each test and is released in TearDown, before the member itself is
// destroyed.
class GroupStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }
    CKapDoc m_doc;
};

// Stores one group on both sides of the rich-text limit: loaded as 468 its text turns into a
// RichText, loaded as 469 it stays a CRText. The lines on either side of the text show that the
// order is kept.
TEST_F(GroupStoreTest, AnOldFilesPlainTextBecomesARichTextInItsPlace)
{
    CRGroupObject group;
    group.vAddMember(pLine(1), false);
    group.vAddMember(pText("Eave", 2), false);
    group.vAddMember(pLine(3), false);
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 468, [&](CArchive& ar) { group.Serialize(ar); });

    CRGroupObject back;
    ASSERT_TRUE(bLoadFromDoc(m_doc, 468, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
    const std::vector<CRObject*> a = aMembersOf(back);
    // The size has to be certain before the members are used by index.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NE(dynamic_cast<CRLine*>(a[0]), nullptr);
    auto* pRich = dynamic_cast<RichText*>(a[1]);
    ASSERT_NE(pRich, nullptr) << "the plain text is replaced where it stood";
    EXPECT_NE(pRich->m_strRtf.Find("Eave"), -1);
    EXPECT_NE(dynamic_cast<CRLine*>(a[2]), nullptr);
    EXPECT_EQ(back.nGetLayer(), -1) << "the group's own layer is not stored";

    // From the rich-text format on a plain text stays what it is.
    aBytes = aStoreInDoc(m_doc, 469, [&](CArchive& ar) { group.Serialize(ar); });
    CRGroupObject newer;
    ASSERT_TRUE(bLoadFromDoc(m_doc, 469, aBytes, [&](CArchive& ar) { newer.Serialize(ar); }));
    EXPECT_NE(dynamic_cast<CRText*>(aMembersOf(newer)[1]), nullptr);
}

// Formats 534 and 535 lie on the two sides of the limit, and 551 shows that the name is still
// stored later on.
TEST_F(GroupStoreTest, TheNameIsStoredFromFormat535)
{
    CRGroupObject group;
    group.vAddMember(pLine(1), false);
    group.m_strName = "Block A";
    const struct
    {
        short nFormat;
        const char* pszName;
    } aCases[] = {{534, ""}, {535, "Block A"}, {551, "Block A"}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nFormat);
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { group.Serialize(ar); });
        // An empty expected name also means that the bytes must not contain the name, so one
        // column drives both this check and the one after loading.
        EXPECT_EQ(bContainsBytes(aBytes, "Block A"), *c.pszName != 0);
        CRGroupObject back;
        EXPECT_TRUE(bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
        EXPECT_EQ(back.m_strName, CString(c.pszName));
        // The member arrives with and without a stored name, so writer and reader agree on the
        // layout in each format.
        EXPECT_EQ(aMembersOf(back).size(), 1u);
    }
}

TEST_F(GroupStoreTest, TheGroupArrayIsStoredFromFormat419WithItsCount)
{
    CRGroupObjectAr aEmpty;
    EXPECT_TRUE(aStoreInDoc(m_doc, 418, [&](CArchive& ar) { aEmpty.Serialize(ar); }).empty());
    // An empty array from format 419 on is just its count, a zero in two bytes.
    EXPECT_EQ(aStoreInDoc(m_doc, 419, [&](CArchive& ar) { aEmpty.Serialize(ar); }), (std::vector<BYTE>{0, 0}));

    CRGroupObjectAr aGroups;
    for (const char* pszName : {"one", "two"})
    {
        auto* pGroup = new CRGroupObject;
        pGroup->m_strName = pszName;
        pGroup->vAddMember(pLine(1), false);
        aGroups.Add(pGroup);
    }
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 535, [&](CArchive& ar) { aGroups.Serialize(ar); });
    // Since no class name precedes a group, the loading array has to know by itself which class to
    // create.
    EXPECT_FALSE(bContainsBytes(aBytes, "CRGroupObject")) << "groups go without their class";
    CRGroupObjectAr aBack;
    ASSERT_TRUE(bLoadFromDoc(m_doc, 535, aBytes, [&](CArchive& ar) { aBack.Serialize(ar); }));
    ASSERT_EQ(aBack.GetSize(), 2);
    EXPECT_EQ(static_cast<CRGroupObject*>(aBack.GetAt(1))->m_strName, CString("two"));
    // Both arrays hold groups of their own after the round trip, so each is emptied separately.
    for (CRObAr* pArray : {&aGroups, &aBack})
        CKapDoc::vDeleteAll(*pArray);

    // A truncated file raises the archive exception.
    std::vector<BYTE> aShort = {2, 0};
    CRGroupObjectAr aTruncated;
    EXPECT_AFX_THROW(bLoadFromDoc(m_doc, 535, aShort, [&](CArchive& ar) { aTruncated.Serialize(ar); }),
                     CArchiveException);
    // Clears away whatever the array had taken in before the exception.
    CKapDoc::vDeleteAll(aTruncated);
}

// Follows the two meanings of a group's layer. Asked with false, the group answers with the layer
// all its members share, so 3 and 3 give 3, while 3, 3 and 4 give -1, as does a group without
// members. Asked with true, it answers with its own layer.
TEST_F(GroupStoreTest, MemberLayersAnswerForTheGroupUnlessTheOwnLayerIsAsked)
{
    CRGroupObject group;
    EXPECT_EQ(group.nGetMemberLayer(false), -1) << "no members";
    group.vAddMember(pLine(1, 3), false);
    group.vAddMember(pLine(2, 3), false);
    EXPECT_EQ(group.nGetMemberLayer(false), 3);
    EXPECT_EQ(group.nGetMemberLayer(true), -1);
    group.vAddMember(pLine(3, 4), false);
    EXPECT_EQ(group.nGetMemberLayer(false), -1);

    group.vSetLayer(7);
    EXPECT_EQ(group.nGetLayer(), -1) << "setting the layer the usual way does nothing";
    group.vSetMemberLayer(7, true);
    EXPECT_EQ(group.nGetLayer(), 7);
    // Setting the group's own layer to 7 has left both members on layer 3.
    EXPECT_EQ(group.nCountMembersOnLayer(3), 2);
    // With false the new layer goes to the members, which brings their differing layers 3 and 4
    // together on 5.
    group.vSetMemberLayer(5, false);
    EXPECT_EQ(group.nGetMemberLayer(false), 5);
    EXPECT_TRUE(group.bHasMemberOnLayer(5));
    EXPECT_FALSE(group.bHasMemberOnLayer(3));
    EXPECT_FALSE(group.bHasTexts());
    group.vAddMember(pText("x", 0), false);
    EXPECT_TRUE(group.bHasTexts());
}

// Compares the two ways of copying. Both make new members on the old layers and drop the group's
// own layer 9, but only the copy constructor takes the name along.
TEST_F(GroupStoreTest, CopiesKeepTheMembersLayersButNotTheGroupsOwn)
{
    CRGroupObject group;
    group.vAddMember(pLine(1, 2), false);
    group.vAddMember(pLine(2, 6), false);
    group.vSetMemberLayer(9, true);
    group.m_strName = "Import 1";

    CRObAr aOld, aNew;
    std::unique_ptr<CRGroupObject> pDuplicate(static_cast<CRGroupObject*>(group.pDuplicate(m_doc, aOld, aNew)));
    CRGroupObject copy(group);
    for (CRGroupObject* pCopy : {pDuplicate.get(), &copy})
    {
        const std::vector<CRObject*> a = aMembersOf(*pCopy);
        ASSERT_EQ(a.size(), 2u);
        EXPECT_NE(a[0], aMembersOf(group)[0]) << "members are copied, not shared";
        EXPECT_EQ(a[0]->nGetLayer(), 2);
        EXPECT_EQ(a[1]->nGetLayer(), 6);
        EXPECT_EQ(pCopy->nGetLayer(), -1);
    }
    EXPECT_EQ(pDuplicate->m_strName, CString(""));
    EXPECT_EQ(copy.m_strName, CString("Import 1"));
}

// Walks one group through the layer operations in turn, each starting from the layers the previous
// one left, so the order of the blocks matters.
TEST_F(GroupStoreTest, DeletingMembersOnLayersAndListingTheShownOnes)
{
    CRLayers& layers = *m_doc.pGetLayers();
    const int nHidden = layers.nAddLayer("Hidden", false);
    layers.vSetLayer(nHidden, "Hidden", false, false);
    const int nBack = layers.nAddLayer("Back", true);
    layers.vSetCurrentOnly(false);

    auto* pGroup = new CRGroupObject;
    pGroup->vAddMember(pLine(1, 0), false);
    pGroup->vAddMember(pLine(2, nHidden), false);
    pGroup->vAddMember(pLine(3, nBack), false);

    CRLayerFilter filter;
    filter.pLayers = &layers;
    filter.nCurrentLayer = 0;
    CObArray aShown;
    // The null entry stands for earlier contents. Called with false, the listing keeps it and
    // appends; called with true, it must be gone, because the loop below dereferences each entry.
    aShown.Add(nullptr);
    const int nFound = pGroup->nGetVisibleMembers(filter, aShown, false);
    EXPECT_EQ(aShown.GetSize(), nFound + 1) << "the array is kept when not cleared";
    EXPECT_EQ(pGroup->nGetVisibleMembers(filter, aShown, true), nFound);
    for (INT_PTR i = 0; i < aShown.GetSize(); ++i)
        EXPECT_NE(static_cast<CRObject*>(aShown.GetAt(i))->nGetLayer(), nHidden);

    CUIntArray aOld;
    pGroup->vMoveVisibleMembersToNormalLayers(filter, layers, aOld);
    const int nBackNormal = layers.nFindLayer("Back", 0);
    // Only shown members are moved, so the new normal layer is expected just when the background
    // layer counts as shown.
    if (layers.bIsLayerShown(nBack, 0))
    {
        EXPECT_GE(nBackNormal, 0) << "a normal layer of the name is made";
        EXPECT_EQ(pGroup->nCountMembersOnLayer(nBackNormal), 1);
    }
    // Comparing each pair shows a repeated layer wherever it stands in the list.
    for (INT_PTR i = 0; i < aOld.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aOld.GetSize(); ++j)
            EXPECT_NE(aOld[i], aOld[j]) << "each old layer once";

    pGroup->vMoveMembersToBackgroundLayers(layers);
    for (CRObject* pMember : aMembersOf(*pGroup))
        EXPECT_TRUE(layers.bIsBackgroundLayer(pMember->nGetLayer()));

    CUIntArray aDoomed;
    aDoomed.Add((UINT)aMembersOf(*pGroup)[1]->nGetLayer());
    const int nBefore = (int)aMembersOf(*pGroup).size();
    // Other members may share the chosen layer, so they are counted beforehand instead of assuming
    // that one member goes.
    const int nOnDoomed = pGroup->nCountMembersOnLayer((int)aDoomed[0]);
    pGroup->vDeleteMembersOnLayers(aDoomed);
    EXPECT_EQ((int)aMembersOf(*pGroup).size(), nBefore - nOnDoomed);
    delete pGroup;
}

// Tells the test when the group itself has gone.
class CTrackedGroup : public CRGroupObject
{
public:
    // The flag is held by reference, so it has to be declared before the group and outlive it.
    explicit CTrackedGroup(bool& bDeleted) : m_bDeleted(bDeleted) {}
    // The destructor is virtual, so the flag is also set when the group deletes itself through a
    // base class pointer.
    ~CTrackedGroup() override { m_bDeleted = true; }
    bool& m_bDeleted;
};

// Rich texts read their RTF through a hidden control under a window.
struct CGroupTestApp
{
    CWinApp app{"GroupObjectTest"};
};

// Base classes are constructed in the order listed, so the application object exists before the
// view fixture and is destroyed after it.
class GroupViewTest : private CGroupTestApp, public PlanViewTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because m_pDoc, used in the next line, belongs to it.
        PlanViewTest::SetUp();
        vSetForcedDoc(m_pDoc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        // By now the unique pointers of the test body have deleted their objects, so lists that
        // still name them are emptied before the base class takes the document down.
        m_pDoc->pGetDrawingList(1)->RemoveAll();
        m_pDoc->pGetTextAr()->RemoveAll();
        PlanViewTest::TearDown();
    }
    bool bInList2(CRObject* p) { return m_pDoc->pGetDrawingList(1)->Find(p) != nullptr; }
};

// First removes members one by one until the group dissolves by itself, then dissolves a second
// group with vUngroup. The difference lies in what comes back: a removed member is left to the
// caller, while ungrouping returns the members to the document.
TEST_F(GroupViewTest, MembersLeaveTheDrawingAndComeBackWhenTheLastOneLeaves)
{
    // The test owns the members here, since they outlive the group that dissolves around them.
    std::unique_ptr<CRLine> pFirst(pLine(1)), pSecond(pLine(2));
    std::unique_ptr<CRText> pLabel(pText("Hip", 3));
    pFirst->vAdd(m_pDoc);
    pSecond->vAdd(m_pDoc);
    pLabel->vAdd(m_pDoc);
    bool bDeleted = false;
    auto* pGroup = new CTrackedGroup(bDeleted);
    for (CRObject* p : std::initializer_list<CRObject*>{pFirst.get(), pSecond.get(), pLabel.get()})
        pGroup->vAddNewMember(p);
    pGroup->vAdd(m_pDoc);
    EXPECT_FALSE(bInList2(pFirst.get()));
    // Texts normally stand in an array of their own and not in the drawing list, so both places
    // have to be looked at when a group takes its members.
    EXPECT_EQ(m_pDoc->pGetTextAr()->GetSize(), 0) << "the text left its own array";
    EXPECT_TRUE(bInList2(pGroup));

    pGroup->vRemoveMember(pFirst.get());
    pGroup->vRemoveMember(pLabel.get());
    EXPECT_FALSE(bDeleted);
    // The flag is cleared just before the last removal, so a set flag afterwards can only come
    // from the dissolving.
    m_pDoc->SetModifiedFlag(FALSE);
    pGroup->vRemoveMember(pSecond.get());
    EXPECT_TRUE(bDeleted) << "the emptied group dissolves";
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(m_pDoc->pGetDrawingList(1)->GetCount(), 0) << "removed members are not given back";

    // Dissolving hands back every member that is left, texts to their array.
    std::unique_ptr<CRLine> pKept(pLine(5));
    std::unique_ptr<CRText> pKeptText(pText("Valley", 6));
    auto* pOther = new CRGroupObject;
    pOther->vAddMember(pKept.get(), false);
    pOther->vAddMember(pKeptText.get(), false);
    pOther->vAdd(m_pDoc);
    pOther->vUngroup(m_pDoc);
    EXPECT_TRUE(bInList2(pKept.get()));
    EXPECT_EQ(m_pDoc->pGetTextAr()->GetSize(), 1);
    // The one entry is the returned line, as the text went to the text array.
    EXPECT_EQ(m_pDoc->pGetDrawingList(1)->GetCount(), 1) << "the group itself has left";
}

// Deletes a group whose name is switched off in an imported drawing. The name must be on again
// afterwards, and the document must no longer list the group.
TEST_F(GroupViewTest, DeletingAGroupDeletesItsMembersAndSwitchesItsImportedNameOn)
{
    auto* pDrawing = new CImportedObject;
    m_pDoc->pGetImportedObjectAr()->Add(pDrawing);
    bool bDeleted = false;
    auto* pGroup = new CTrackedGroup(bDeleted);
    pGroup->m_strName = "Walls";
    pGroup->vAddMember(pLine(1), false);
    pGroup->vAdd(m_pDoc);
    pDrawing->vAddObject(pGroup);
    pDrawing->vSwitchGroupOff("Walls");
    // Makes sure that the name is really off; otherwise the check after the deletion would hold
    // without the group having done anything.
    ASSERT_FALSE(pDrawing->bIsGroupOn("Walls"));

    pGroup->vDelete(m_pDoc);
    EXPECT_TRUE(bDeleted);
    EXPECT_TRUE(pDrawing->bIsGroupOn("Walls"));
    EXPECT_FALSE(bInList2(pGroup));
    pDrawing->vRemoveObject(pGroup);
    // The array is emptied before the imported drawing is deleted, so the document keeps no
    // pointer to it.
    m_pDoc->pGetImportedObjectAr()->RemoveAll();
    delete pDrawing;
}

// The point given to vDraw is the whole offset so far, and the members move by its change only.
// From x = 1 the calls with 10 and 15 lead to 11 and then 16; adding both in full would give 26.
TEST_F(GroupViewTest, ADragMovesTheMembersByTheGrowthOfTheOffsetUntilRestored)
{
    CRGroupObject group;
    auto* pMember = pLine(1);
    group.vAddMember(pMember, false);
    std::unique_ptr<CGMoveObject> pMove(group.pNewMoveObject(CGPoint(1, 0)));
    pMove->vDraw(CGPoint(10, 0));
    pMove->vDraw(CGPoint(15, 2));
    EXPECT_DOUBLE_EQ(pMember->m_ptStart.x, 16.0);
    EXPECT_DOUBLE_EQ(pMember->m_ptStart.y, 2.0);
    pMove->vRestore();
    EXPECT_DOUBLE_EQ(pMember->m_ptStart.x, 1.0);
    EXPECT_DOUBLE_EQ(pMember->m_ptStart.y, 0.0);

    // The offset is applied to the copy alone: its line lies at y = 4 while the original stays at
    // 0.
    std::unique_ptr<CRGroupObject> pCopy(group.pCopyAndAdd(CGPoint(0, 4)));
    EXPECT_TRUE(bInList2(pCopy.get()));
    EXPECT_DOUBLE_EQ(static_cast<CRLine*>(aMembersOf(*pCopy)[0])->m_ptStart.y, 4.0);
    EXPECT_DOUBLE_EQ(pMember->m_ptStart.y, 0.0);
    // The copy leaves the drawing list before its unique pointer deletes it.
    pCopy->vRemove(m_pDoc);
    EXPECT_FALSE(bInList2(pCopy.get()));
}

// Draws two lines as one group. Each line leaves its own record in the point buffer, but the
// record names the group and its type, so picking a member finds the whole group.
TEST_F(GroupViewTest, MembersRegisterAsTheGroupAndWithoutAViewNothingIsDrawn)
{
    CRGroupObject group;
    group.vAddMember(pLine(1), false);
    group.vAddMember(pLine(3), false);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // Starting from an empty buffer makes the count below that of the two members alone.
    m_pView->pointBuffer.vReset();
    {
        CRDrawContext context(&dc, m_pView, CRDrawContext::OUTPUT_SCREEN);
        group.vDraw(&dc, &context, 0, 0);
        EXPECT_FALSE(context.bLockTagging(false)) << "the lock is released";
    }
    ASSERT_EQ(m_pView->pointBuffer.nGetCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(m_pView->pointBuffer.pGetRecord(i)->m_pObject, &group);
        EXPECT_EQ(m_pView->pointBuffer.pGetRecord(i)->m_nDrawType, CRGroupObject::nGroupType);
    }

    CRDrawContext bare(&dc, nullptr, CRDrawContext::OUTPUT_SCREEN);
    // Without a view the count must stay at 2, and this path too must not leave the tagging lock
    // set.
    group.vDraw(&dc, &bare, 0, 0);
    EXPECT_FALSE(bare.bLockTagging(false));
    EXPECT_EQ(m_pView->pointBuffer.nGetCount(), 2);
}
// Goes from rich to plain and back to rich: format 468 stores a CRText in place of the rich text,
// and loading turns it into a RichText with the same words.
TEST_F(GroupViewTest, WritingAnOldFormatWritesRichTextsAsPlainTextsAndKeepsTheMembers)
{
    CRGroupObject group;
    auto* pRich = new RichText;
    pRich->m_strRtf = RichText::strDefaultRtf("Ridge");
    group.vAddMember(pLine(1), false);
    group.vAddMember(pRich, false);
    const std::vector<BYTE> aBytes = aStoreInDoc(*m_pDoc, 468, [&](CArchive& ar) { group.Serialize(ar); });
    EXPECT_TRUE(bContainsBytes(aBytes, "CRText"));
    EXPECT_FALSE(bContainsBytes(aBytes, "RichText"));
    const std::vector<CRObject*> a = aMembersOf(group);
    ASSERT_EQ(a.size(), 2u);
    // The same pointer is expected, so the plain text may stand in only while storing and must not
    // replace the member.
    EXPECT_EQ(a[1], pRich) << "the group still holds its own rich text";

    std::vector<BYTE> aRead = aBytes;
    CRGroupObject back;
    ASSERT_TRUE(bLoadFromDoc(*m_pDoc, 468, aRead, [&](CArchive& ar) { back.Serialize(ar); }));
    auto* pBack = dynamic_cast<RichText*>(aMembersOf(back)[1]);
    ASSERT_NE(pBack, nullptr);
    EXPECT_NE(pBack->m_strRtf.Find("Ridge"), -1);
}


// Takes out the members that pass the layer filter. A group with a hidden member left lives on
// with just that one, while a group whose members are all shown is emptied and deletes itself.
TEST_F(GroupViewTest, TakingOutTheShownMembersLeavesTheHiddenOnesAndDissolvesAnEmptiedGroup)
{
    CRLayers& layers = *m_pDoc->pGetLayers();
    const int nHidden = layers.nAddLayer("Hidden", false);
    layers.vSetLayer(nHidden, "Hidden", false, false);
    CRLayerFilter filter;
    filter.pLayers = &layers;
    filter.nCurrentLayer = 0;

    std::unique_ptr<CRLine> pShown(pLine(1, 0)), pNotShown(pLine(2, nHidden));
    auto* pGroup = new CRGroupObject;
    pGroup->vAddMember(pShown.get(), false);
    pGroup->vAddMember(pNotShown.get(), false);
    pGroup->vAdd(m_pDoc);
    pGroup->vRemoveVisibleMembers(filter);
    EXPECT_FALSE(bInList2(pShown.get())) << "a removed member is the caller's to place";
    ASSERT_EQ(aMembersOf(*pGroup), (std::vector<CRObject*>{pNotShown.get()}));

    bool bDeleted = false;
    auto* pAllShown = new CTrackedGroup(bDeleted);
    std::unique_ptr<CRLine> pOnly(pLine(3, 0));
    pAllShown->vAddMember(pOnly.get(), false);
    pAllShown->vAdd(m_pDoc);
    pAllShown->vRemoveVisibleMembers(filter);
    EXPECT_TRUE(bDeleted);
    EXPECT_FALSE(bInList2(pAllShown));

    // The hidden line belongs to its unique pointer, so it is taken off the member list before the
    // group is deleted.
    pGroup->pGetMembers()->RemoveAll();
    pGroup->vRemove(m_pDoc);
    delete pGroup;
}
} // namespace kv_groupobjecttest
