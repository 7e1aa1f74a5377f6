// The frame's grouping commands on the selection: groups within and across
// imported drawings, grouping everything, ungrouping and background layers.
#include <gtest/gtest.h>

#include <memory>

#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "core/tests/DocArchiveSupport.h"
#include "core/RSelAr.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "mainframe/MainFrame.h"
#include "project/RLayers.h"
#include "script/ImportedObject.h"
#include "views/tests/PlanViewTestSupport.h"

namespace kv_mainframegroupstest
{
// The document, the view and the main frame m_pMain come from PlanViewTest. Tests put lines in
// drawing list 1, select them and call the frame's commands, then look at that list, the
// background list and the drawings.
class FrameGroupsTest : public PlanViewTest
{
protected:
    void SetUp() override
    {
        PlanViewTest::SetUp();
        vSetForcedDoc(m_pDoc);
        // The fixture hands the document a selection of its own and keeps the pointer, so tests
        // can select without asking the document. An Undo calls for fetching the pointer again, as
        // the test of the empty groups does.
        m_pSelection = new CRSelAr;
        m_pDoc->vSetSelection(m_pSelection);
    }
    void TearDown() override
    {
        m_pSelection->RemoveAll();
        // What is left in the two lists is gathered before they are emptied, since afterwards
        // nothing would lead to these objects. They are deleted as the last step, when the base
        // has taken down the view that shows them.
        CKapDoc::vCollectList(m_aAll, *m_pDoc->pGetDrawingList(1));
        CKapDoc::vCollectList(m_aAll, *m_pDoc->pGetBackgroundList());
        m_pDoc->pGetDrawingList(1)->RemoveAll();
        m_pDoc->pGetBackgroundList()->RemoveAll();
        // Empties the document's list of drawings, which are owned by m_aDrawings and freed with
        // the fixture, after this method.
        m_pDoc->pGetImportedObjectAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        PlanViewTest::TearDown();
        CKapDoc::vDeleteAll(m_aAll);
    }
    // Adds a line of length 1 on the x axis. The tests pass different x values, so the lines stay
    // distinct.
    CRLine* pAddLine(double x)
    {
        auto* p = new CRLine(CGPoint(x, 0), CGPoint(x + 1, 0));
        p->vAdd(m_pDoc);
        return p;
    }
    CImportedObject* pDrawing()
    {
        auto* p = new CImportedObject;
        m_aDrawings.emplace_back(p);
        m_pDoc->pGetImportedObjectAr()->Add(p);
        return p;
    }
    // Returns the group if drawing list 1 holds exactly one, and null for none as well as for two
    // or more. It looks at the list itself and not inside groups, so a group nested in another is
    // not counted.
    CRGroupObject* pOnlyGroup()
    {
        CRGroupObject* pFound = nullptr;
        int nGroups = 0;
        // GetNext returns the current entry and moves pos on, so the loop has no step of its own
        // and GetNext may be called just once a pass.
        for (POSITION pos = m_pDoc->pGetDrawingList(1)->GetHeadPosition(); pos != nullptr;)
            if (auto* p = dynamic_cast<CRGroupObject*>(m_pDoc->pGetDrawingList(1)->GetNext(pos)))
            {
                pFound = p;
                ++nGroups;
            }
        return nGroups == 1 ? pFound : nullptr;
    }
    CRSelAr* m_pSelection = nullptr;
    CObArray m_aAll;
    std::vector<std::unique_ptr<CImportedObject>> m_aDrawings;
};

TEST_F(FrameGroupsTest, AGroupWithinOneDrawingStaysInItAndOneAcrossDrawingsEndsThem)
{
    CImportedObject* pOne = pDrawing();
    CRLine* pA = pAddLine(1);
    CRLine* pB = pAddLine(2);
    pOne->vAddObject(pA);
    pOne->vAddObject(pB);
    m_pSelection->Add(pA);
    m_pSelection->Add(pB);
    m_pMain->OnGroup();
    CRGroupObject* pGroup = pOnlyGroup();
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->pGetMembers()->GetCount(), 2);
    EXPECT_TRUE(pOne->bHoldsObject(pGroup));
    EXPECT_EQ(m_pSelection->GetSize(), 0);
    EXPECT_TRUE(m_pDoc->IsModified());

    // Ungrouping a group of a drawing switches its name on first.
    pGroup->m_strName = "Roof";
    // The name is switched off first, so that finding it on after the ungrouping shows that the
    // command did it.
    pOne->vSwitchGroupOff("Roof");
    m_pSelection->Add(pGroup);
    m_pMain->OnUngroupAll();
    EXPECT_EQ(m_pMain->m_nTypeFilter, 84);
    EXPECT_TRUE(pOne->bIsGroupOn("Roof"));
    EXPECT_EQ(pOnlyGroup(), nullptr);
    EXPECT_NE(m_pDoc->pGetDrawingList(1)->Find(pA), nullptr);

    // The group took its members out of the drawing, and ungrouping gave
    // them to the project: the drawings get one of them each again.
    EXPECT_FALSE(pOne->bHoldsObject(pA));
    CImportedObject* pTwo = pDrawing();
    pOne->vAddObject(pA);
    pTwo->vAddObject(pB);
    // The ungrouping left the type filter at 84. The filter limits which selected objects a
    // grouping takes, so it is reset before the two lines are grouped.
    m_pMain->m_nTypeFilter = 0;
    m_pSelection->Add(pA);
    m_pSelection->Add(pB);
    m_pMain->OnGroup();
    EXPECT_EQ(m_pDoc->pGetImportedObjectAr()->GetSize(), 0) << "both drawings end";
    ASSERT_NE(pOnlyGroup(), nullptr);
}

TEST_F(FrameGroupsTest, GroupingAllMergesTheSelectedGroupsWithTheDrawingObjects)
{
    CRLine* pLoose = pAddLine(9);
    CObArray aGroups;
    // The first pass groups the lines at 1 and 2, the second those at 3 and 4. OnGroup empties the
    // selection, so the second starts clean, and it appends the new group, which is why the tail
    // of the list is taken.
    for (double x : {1.0, 3.0})
    {
        CRLine* pFirst = pAddLine(x);
        CRLine* pSecond = pAddLine(x + 1);
        m_pSelection->Add(pFirst);
        m_pSelection->Add(pSecond);
        m_pMain->OnGroup();
        aGroups.Add(m_pDoc->pGetDrawingList(1)->GetTail());
    }
    m_pSelection->Append(aGroups);
    m_pSelection->Add(pLoose);
    // Any value other than 0 will do here; it makes the reset to 0 by the command visible.
    m_pMain->m_nTypeFilter = 7;
    m_pMain->OnGroupAllDrawingObjects();
    EXPECT_EQ(m_pMain->m_nTypeFilter, 0);
    CRGroupObject* pGroup = pOnlyGroup();
    ASSERT_NE(pGroup, nullptr);
    // The two groups are opened and their lines taken over: 2 + 2 + 1 gives five members. Nesting
    // the groups would give three.
    EXPECT_EQ(pGroup->pGetMembers()->GetCount(), 5);
    EXPECT_EQ(m_pDoc->pGetDrawingList(1)->GetCount(), 1) << "every line is in the group";
}

// Grouping with nothing of the chosen type selected still records its undo
// step and makes a group; the empty group draws nothing and is stored and
// read back as a group without members.
TEST_F(FrameGroupsTest, GroupingNothingRecordsTheStepAndMakesAnEmptyGroupThatDrawsAndStoresNothing)
{
    CRLine* pLine = pAddLine(1);
    struct Case
    {
        const char* pszName;
        bool bSelectLine;
        int nTypeFilter;
        bool bGroupAll;
    };
    // In the second case the line is selected but filter 9 does not match it, so the new group
    // must come out as empty as with no selection.
    const Case aCases[] = {
        {"group, empty selection", false, 0, false},
        {"group, nothing of the chosen type", true, 9, false},
        {"group all, empty selection", false, 7, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pSelection->RemoveAll();
        // Measured with nothing selected, as it is again after the command, so marks of a
        // selection cannot tip the comparison.
        const int nInkBefore = Inked(Rebuilt());
        if (c.bSelectLine)
            m_pSelection->Add(pLine);
        m_pDoc->SetModifiedFlag(FALSE);
        m_pMain->m_nTypeFilter = c.nTypeFilter;
        const int nSteps = m_pDoc->pGetUndoManager()->nGetStepCount();
        // The empty groups of earlier cases stay in the list, so the count is compared with the
        // one just before the command and not with a fixed number.
        const INT_PTR nObjects = m_pDoc->pGetDrawingList(1)->GetCount();
        if (c.bGroupAll)
            m_pMain->OnGroupAllDrawingObjects();
        else
            m_pMain->OnGroup();
        ASSERT_EQ(m_pDoc->pGetDrawingList(1)->GetCount(), nObjects + 1);
        auto* pGroup = dynamic_cast<CRGroupObject*>(m_pDoc->pGetDrawingList(1)->GetTail());
        ASSERT_NE(pGroup, nullptr);
        EXPECT_EQ(pGroup->pGetMembers()->GetCount(), 0);
        EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetStepCount(), nSteps + 1);
        // Group marks the project modified; group all only repaints.
        EXPECT_EQ(m_pDoc->IsModified() != FALSE, !c.bGroupAll);
        EXPECT_EQ(m_pSelection->GetSize(), 0);
        EXPECT_EQ(Inked(Rebuilt()), nInkBefore) << "the empty group draws nothing";

        const short nFormat = m_pDoc->m_nFormatVersion;
        std::vector<BYTE> aBytes = aStoreInDoc(*m_pDoc, nFormat, [&](CArchive& ar) { ar << pGroup; });
        // Null until the load succeeds. A failed read then ends at the assertion on pReadGroup and
        // not in an access through a wild pointer.
        CObject* pRead = nullptr;
        EXPECT_TRUE(bLoadFromDoc(*m_pDoc, nFormat, aBytes, [&](CArchive& ar) { ar >> pRead; }));
        auto* pReadGroup = dynamic_cast<CRGroupObject*>(pRead);
        ASSERT_NE(pReadGroup, nullptr);
        EXPECT_EQ(pReadGroup->pGetMembers()->GetCount(), 0);
        // The group read back is in no list of the document, so the test frees it itself.
        delete pRead;
        m_pDoc->m_nFormatVersion = nFormat;
    }
    // The last step takes its empty group back.
    const INT_PTR nWithGroups = m_pDoc->pGetDrawingList(1)->GetCount();
    // The list holds the line and three empty groups, four objects, and this Undo takes it to
    // three.
    m_pDoc->pGetUndoManager()->vUndo();
    EXPECT_EQ(m_pDoc->pGetDrawingList(1)->GetCount(), nWithGroups - 1);
    // The selection is fetched from the document again after the Undo, because TearDown works
    // through m_pSelection and must not use an outdated pointer.
    m_pSelection = m_pDoc->pGetSelection();
    m_pSelection->RemoveAll();
}

TEST_F(FrameGroupsTest, SwitchingImportedGroupsOffAndOnTouchesOnlyTheirGroups)
{
    CImportedObject* pOne = pDrawing();
    CRLine* pA = pAddLine(1);
    pOne->vAddObject(pA);
    m_pSelection->Add(pA);
    m_pMain->OnGroup();
    CRGroupObject* pGroup = pOnlyGroup();
    ASSERT_NE(pGroup, nullptr);
    // Groups are switched by name within their drawing, so the group needs one before the commands
    // can find it.
    pGroup->m_strName = "Hatch";
    m_pSelection->Add(pGroup);
    m_pMain->OnImportedGroupsOff();
    EXPECT_FALSE(pOne->bIsGroupOn("Hatch"));
    EXPECT_EQ(m_pSelection->GetSize(), 0);
    // Switching off emptied the selection, so the group is selected again for the command that
    // switches it on.
    m_pSelection->Add(pGroup);
    m_pMain->OnImportedGroupsOn();
    EXPECT_TRUE(pOne->bIsGroupOn("Hatch"));
}

TEST_F(FrameGroupsTest, MovingToTheBackgroundMakesTheLayerOfTheNameOnceAndReusesIt)
{
    CRLayers& layers = *m_pDoc->pGetLayers();
    const int nWalls = layers.nAddLayer("Walls", false);
    // The first pass finds no background layer of this name and has to make it; the second must
    // use that one, so a single background name is left at the end.
    for (double x : {1.0, 5.0})
    {
        CRLine* pLine = pAddLine(x);
        pLine->vSetLayer(nWalls);
        m_pSelection->Add(pLine);
        m_pMain->OnMoveToBackgroundLayers();
        // The second argument asks for the background layer. The name alone would not do, since
        // the layer added above is also called Walls.
        const int nBack = layers.nFindLayer("Walls", 1);
        ASSERT_GE(nBack, 0);
        EXPECT_EQ(pLine->nGetLayer(), nBack);
        EXPECT_EQ(m_pSelection->GetSize(), 0);
        EXPECT_EQ(m_pDoc->pGetDrawingList(1)->Find(pLine), nullptr) << "out of the drawing";
        EXPECT_NE(m_pDoc->pGetBackgroundList()->Find(pLine), nullptr) << "into the background";
    }
    CStringArray aNames;
    layers.vGetBackgroundNames(aNames);
    EXPECT_EQ(aNames.GetSize(), 1);
}
} // namespace kv_mainframegroupstest
