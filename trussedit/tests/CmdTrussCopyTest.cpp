// Copying a truss in rows: a number of copies at a spacing, copies at a
// spacing up to a picked point with or without an end truss there, and
// copies spread evenly up to a point or a parallel truss found there; the
// quantity command also copies lines.
#include "commands/tests/CommandTestSupport.h"

#include "app/RInputBar.h"
#include "core/RSelAr.h"
#include "drawing/RLine.h"
#include "drawing/RModuleLine.h"
#include "project/SettingsResolver.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RCmdTrussCopy.h"
#include "walls/RWall.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr UINT nCopyQuantity = 32845, nCopyArea = 32846, nCopyDistributed = 32847;
constexpr UINT nUndo = 32834;

// A test starts a command on one selected object with pStart, answers the input bar in the order
// the command asks (spacing, then quantity or end point, then the end truss choice) and compares
// where the copies lie. The source is added first, so it has index 0 in the truss array and the
// copies follow it.
class CmdTrussCopy : public CommandViewTest
{
protected:
    // A member from (x, 0) up to (x, 4000), loose timber unless told.
    CRTruss* pAddTruss(double x, const char* pszMark = "R1", int nFamily = 5, double z = 0.0)
    {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(nFamily, 0));
        pTruss->m_Pnt[0] = CGPoint(x, 0.0, z);
        pTruss->m_Pnt[1] = CGPoint(x, 4000.0, z);
        pTruss->vSetMark(pszMark);
        pTruss->vSetWidth(45.0, false);
        pTruss->vAdd(m_pDoc);
        return pTruss;
    }
    void vSelect(CRObject* pObject)
    {
        CObArray aChanged;
        m_pDoc->pGetSelection()->vSelectWithParents(pObject, aChanged);
    }
    // Gives back whatever command is active after the message, which may be none or another one
    // when the source was not accepted. Callers cast it to the type they expect.
    CRCommand* pStart(UINT nID, CRObject* pSource)
    {
        m_pDoc->bViewerFile = 1;
        vSelect(pSource);
        vSend(nID);
        return pGetActiveCommand();
    }
    // The x of every truss's centre line but the source's, in order.
    std::vector<double> aCopyCentres(const CRTruss* pSource)
    {
        std::vector<double> aX;
        CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (CRTruss* pTruss = pTrusses->pGetTruss(i); pTruss != pSource)
            {
                CGPoint p;
                // The stored points lie on the truss's reference line, which can be a face instead
                // of the middle. The centre line lets copies be compared whichever line they were
                // placed by.
                pTruss->GetCentreLinePnt(p, 0);
                aX.push_back(p.x);
            }
        return aX;
    }
    void vExpectCentres(const std::vector<double>& aActual, const std::vector<double>& aExpected)
    {
        // The loop below indexes both lists, so their sizes must agree first. A failed ASSERT
        // leaves this helper, not the test that called it.
        ASSERT_EQ(aActual.size(), aExpected.size());
        for (size_t i = 0; i < aActual.size(); ++i)
            EXPECT_NEAR(aActual[i], aExpected[i], 1e-6) << i;
    }
    // The next table row starts on an empty plan.
    void vClearTrusses()
    {
        // Runs from the end because vRemove shortens the array. It takes the truss out without
        // freeing it, so the truss is deleted here, and pointers a test still holds are dead
        // afterwards.
        for (INT_PTR i = m_pDoc->pGetTrussAr()->GetSize() - 1; i >= 0; --i)
        {
            CRTruss* pTruss = m_pDoc->pGetTrussAr()->pGetTruss(i);
            pTruss->vRemove(m_pDoc);
            delete pTruss;
        }
    }
    // The input bar's prompt without its leading blank.
    CString strBarPrompt()
    {
        CString str = pGetToolEntry()->strGetPromptText();
        str.TrimLeft();
        return str;
    }
    // No copy command runs: none at all, or the plain selection.
    bool bEnded()
    {
        CRCommand* p = pGetActiveCommand();
        return p == nullptr || (dynamic_cast<CRCmdTCAnt*>(p) == nullptr && dynamic_cast<CRCmdTCArea*>(p) == nullptr);
    }
    // Goes through both drawing lists from head to tail, so a source comes before the copies made
    // from it. Module lines are found as well, being lines themselves.
    std::vector<CRLine*> aLines()
    {
        std::vector<CRLine*> a;
        for (int n = 0; n < 2; ++n)
        {
            CRDrawingObList* pList = m_pDoc->pGetDrawingList(n);
            for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
                if (auto* pLine = dynamic_cast<CRLine*>(pList->GetNext(pos)))
                    a.push_back(pLine);
        }
        return a;
    }
    // Chooses Yes (0) or No (1) in the input bar's list and confirms it.
    void vChooseEndTruss(int nItem)
    {
        pGetToolEntry()->vSetComboSel(nItem);
        // An empty entry confirms the item chosen in the list.
        vExecuteTyped("");
    }
};

TEST_F(CmdTrussCopy, AQuantityOfCopiesLiesAtTheSpacingAndANegativeQuantityOnTheOtherSide)
{
    struct Case
    {
        const char* pszName;
        const char* pszQuantity;
        std::vector<double> aExpected;
    } cases[] = {
        {"three along the arrow", "3", {600.0, 1200.0, 1800.0}},
        {"minus three turn the arrow round", "-3", {-600.0, -1200.0, -1800.0}},
        {"an empty entry makes one", "", {600.0}},
    };
    // The sign of the quantity picks the side and its size the number: -3 at 600 gives -600, -1200
    // and -1800.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pSource = pAddTruss(0.0);
        CRCommand* pCmd = pStart(nCopyQuantity, pSource);
        ASSERT_NE(dynamic_cast<CRCmdTCAnt*>(pCmd), nullptr);
        EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0) << "the source leaves the selection";
        // Just the start of the prompt is compared, because the default spacing is shown behind
        // it.
        EXPECT_EQ(strBarPrompt().Left(11), "Specify C/C");
        vExecuteTyped("600");
        EXPECT_EQ(strBarPrompt().Left(16), "Specify quantity");
        vExecuteTyped(c.pszQuantity);
        EXPECT_TRUE(bEnded()) << "the command ends after one run";
        vExpectCentres(aCopyCentres(pSource), c.aExpected);
        // Index 0 is the source; the copies stand on their own and are not linked to other
        // trusses.
        for (INT_PTR i = 1; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
            EXPECT_EQ(m_pDoc->pGetTrussAr()->pGetTruss(i)->m_aLinkedTrusses.GetSize(), 0);
        EXPECT_TRUE(m_pDoc->IsModified());
        // Undo can put new truss objects in place of the old ones, so pSource is not used from
        // here on; vClearTrusses fetches its pointers from the array again.
        vSend(nUndo);
        EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1) << "the whole row is one undo step";
        vClearTrusses();
    }
}

TEST_F(CmdTrussCopy, EscapeAtTheQuantityAsksForTheSpacingAgainAndAtTheSpacingEndsWithoutCopies)
{
    CRTruss* pSource = pAddTruss(0.0);
    ASSERT_NE(pStart(nCopyQuantity, pSource), nullptr);
    vExecuteTyped("450");
    ASSERT_EQ(strBarPrompt().Left(16), "Specify quantity");
    // Escape goes back one question at a time: from the quantity to the spacing, and from the
    // spacing out of the command.
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(strBarPrompt().Left(11), "Specify C/C");
    EXPECT_GE(strBarPrompt().Find("450"), 0) << "the spacing given stays the default";
    vExecuteTyped("abc");
    EXPECT_EQ(strBarPrompt().Left(11), "Specify C/C") << "an entry that is no number keeps the step";
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_TRUE(bEnded());
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1);
}

TEST_F(CmdTrussCopy, LinesAreCopiedEachMovedOnFromTheOneBefore)
{
    auto* pLine = new CRLine(CGPoint(0.0, 0.0), CGPoint(0.0, 1000.0));
    pLine->vAdd(m_pDoc);
    ASSERT_NE(pStart(nCopyQuantity, pLine), nullptr);
    vExecuteTyped("250");
    vExecuteTyped("2");
    EXPECT_TRUE(bEnded());
    const std::vector<CRLine*> aAll = aLines();
    // The source and two copies; the check fixes the size before the loop reads aAll[1] and
    // aAll[2].
    ASSERT_EQ(aAll.size(), 3u);
    for (int k = 1; k <= 2; ++k)
    {
        CGPoint a, b;
        aAll[k]->vGetPnts(a, b);
        // The first copy lies at 250 and the second at 500, so the spacing is counted on from the
        // previous line. Both ends move alike and the length stays 1000.
        EXPECT_NEAR(a.x, 250.0 * k, 1e-6) << k;
        EXPECT_NEAR(b.x, 250.0 * k, 1e-6) << k;
        EXPECT_NEAR(b.y, 1000.0, 1e-6);
    }
}

TEST_F(CmdTrussCopy, ModuleLinesTakeLabelsOfTheirOwnAndRememberTheirSpacing)
{
    auto* pLine = new CRModuleLine(m_pDoc, CGPoint(0.0, 0.0), CGPoint(0.0, 5000.0));
    pLine->vAdd(m_pDoc);
    ASSERT_NE(pStart(nCopyQuantity, pLine), nullptr);
    vExecuteTyped("1200");
    vExecuteTyped("2");
    EXPECT_TRUE(bEnded());
    std::vector<CString> aLabels;
    for (CRLine* p : aLines())
        if (auto* pModule = dynamic_cast<CRModuleLine*>(p))
            aLabels.push_back(pModule->strGetLabel());
    ASSERT_EQ(aLabels.size(), 3u);
    // The three pairs are compared one by one, since a copy might repeat the label of the source
    // as well as that of its neighbour.
    EXPECT_NE(aLabels[0], aLabels[1]);
    EXPECT_NE(aLabels[1], aLabels[2]);
    EXPECT_NE(aLabels[0], aLabels[2]);
    // The next module-line row starts from the spacing given to this one.
    ASSERT_NE(pStart(nCopyQuantity, pLine), nullptr);
    EXPECT_GE(strBarPrompt().Find("1200"), 0);
    // Escape at the first question ends the command, so this second start adds no lines.
    vSend(ID_COMMAND_ESCAPE);
    // The remembered spacing is static and would reach later tests as their default.
    CRCmdTCAnt::s_dModuleLineSpacing = 0.0;
}

TEST_F(CmdTrussCopy, TheAreaCommandsNeedATrussAndOnlyTheQuantityCommandTakesALine)
{
    auto* pLine = new CRLine(CGPoint(0.0, 0.0), CGPoint(0.0, 1000.0));
    pLine->vAdd(m_pDoc);
    for (UINT nID : {nCopyArea, nCopyDistributed})
    {
        pStart(nID, pLine);
        EXPECT_TRUE(bEnded()) << nID;
        // pStart has left the line selected. It must be deselected before the next start, and for
        // the last check, which needs an empty selection.
        m_pDoc->pGetSelection()->vDeselectAll();
    }
    vSend(nCopyQuantity);
    EXPECT_TRUE(bEnded()) << "nothing happens without a selection";
}

// The end point is 2000 away. At 600 three copies fit, the last at 1800, and an end truss may
// follow at 2000; at 2500 none fits and the end truss stands alone.
TEST_F(CmdTrussCopy, AreaCopiesFillTheDistanceAtTheSpacingWithAnOptionalEndTruss)
{
    struct Case
    {
        const char* pszName;
        const char* pszSpacing;
        int nChoice;
        bool bMoveLast;
        std::vector<double> aExpected;
    } cases[] = {
        {"regular copies only", "600", 1, false, {600.0, 1200.0, 1800.0}},
        {"with the end truss on the point", "600", 0, false, {600.0, 1200.0, 1800.0, 2000.0}},
        // The last regular copy halves the space to the end truss, less a
        // quarter of the thickness; the end truss keeps its face on the point.
        {"with the last copy moved", "600", 0, true, {600.0, 1200.0, -1.0, 2000.0}},
        {"a spacing below 1.1 makes one copy", "0.5", 1, false, {0.5}},
        {"no copy fits: only the end truss", "2500", 0, false, {2000.0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Set before the command starts and for both values, so that a round does not inherit the
        // choice of the one before.
        vSetSetting(2, 21, c.bMoveLast ? 1 : 0);
        CRTruss* pSource = pAddTruss(0.0);
        const double t = pSource->dGetThickness();
        ASSERT_NE(dynamic_cast<CRCmdTCArea*>(pStart(nCopyArea, pSource)), nullptr);
        vExecuteTyped(c.pszSpacing);
        EXPECT_EQ(strBarPrompt().Left(13), "Specify point");
        vEnter(2000.0, 2000.0);
        EXPECT_EQ(pGetToolEntry()->strGetPromptText().Trim(), "End truss");
        // Item 0 of the list is Yes and item 1 is No.
        EXPECT_EQ(pGetToolEntry()->nGetComboSel(), 1) << "nothing at the point preselects No";
        vChooseEndTruss(c.nChoice);
        EXPECT_TRUE(bEnded());
        std::vector<double> aExpected = c.aExpected;
        // A negative entry marks the moved copy, whose place depends on the thickness and is
        // worked out here. It lies midway between 1200 and 2000 less t / 4: with a thickness of 45
        // that is 1600 - 11.25 = 1588.75. No real position in this table is negative.
        for (double& x : aExpected)
            if (x < 0.0)
                x = (1200.0 + 2000.0) / 2.0 - t / 4.0;
        std::vector<double> aPlaced;
        // Takes the stored points and not the centre lines, because the end truss is placed by its
        // face: its stored point is at 2000, its centre is not.
        for (INT_PTR i = 1; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
            aPlaced.push_back(m_pDoc->pGetTrussAr()->pGetTruss(i)->m_Pnt[0].x);
        vExpectCentres(aPlaced, aExpected);
        if (c.nChoice == 0)
        {
            // The end truss is added after the regular copies and so is the last in the array.
            CRTruss* pEnd = m_pDoc->pGetTrussAr()->pGetTruss(m_pDoc->pGetTrussAr()->GetSize() - 1);
            EXPECT_EQ(pEnd->m_nRefLine, 0) << "right of the source: its near face lies on the point";
        }
        vClearTrusses();
    }
    // Puts the setting back for the tests that follow.
    vSetSetting(2, 21, 0);
}

// What lies at the end point preselects the end truss: a wall "Yes", for
// a row up to a wall ends with a truss on it; a truss "No", the row ends
// at the truss already there.
TEST_F(CmdTrussCopy, TheEndPointsObjectPreselectsTheEndTruss)
{
    // The wall is never added to the document; the command learns of it through the point buffer
    // alone.
    CRWall wall;
    wall.PntStart = CGPoint(2000.0, -500.0);
    wall.PntEnd = CGPoint(2000.0, 4500.0);
    const struct
    {
        const char* pszName;
        bool bWall;
        int nPreselected;
    } aCases[] = {{"a wall at the point", true, 0}, {"a truss at the point", false, 1}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pSource = pAddTruss(0.0);
        // Stands at the point in both rounds, but is put in the buffer just in the second. In the
        // first the wall found there decides, although a truss occupies the same place.
        CRTruss* pThere = pAddTruss(2000.0, "R2");
        ASSERT_NE(dynamic_cast<CRCmdTCArea*>(pStart(nCopyArea, pSource)), nullptr);
        vExecuteTyped("600");
        // Emptied first so that the segment added next is the one found at the click.
        m_pView->pointBuffer.vReset();
        if (c.bWall)
            m_pView->pointBuffer.vAddSegment(1, &wall, wall.PntStart, wall.PntEnd);
        else
            m_pView->pointBuffer.vAddSegment(10, pThere, pThere->m_Pnt[0], pThere->m_Pnt[1]);
        vEnter(2000.0, 2000.0);
        ASSERT_EQ(pGetToolEntry()->strGetPromptText().Trim(), "End truss");
        EXPECT_EQ(pGetToolEntry()->nGetComboSel(), c.nPreselected);
        vChooseEndTruss(1);
        EXPECT_TRUE(bEnded());
        // The buffer holds plain pointers to the wall and the truss. It has to be emptied before
        // vClearTrusses deletes the truss and before the wall goes out of scope.
        m_pView->pointBuffer.vReset();
        vClearTrusses();
    }
}

TEST_F(CmdTrussCopy, EscapeAtTheEndTrussChoiceAsksForTheSpacingAgain)
{
    CRTruss* pSource = pAddTruss(0.0);
    ASSERT_NE(pStart(nCopyArea, pSource), nullptr);
    vExecuteTyped("600");
    vEnter(2000.0, 0.0);
    // Makes sure the list is showing, so that its absence after Escape means something.
    ASSERT_GT(pGetToolEntry()->nGetComboCount(), 0);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(strBarPrompt().Left(11), "Specify C/C");
    // A count of -1 stands for no list at all, as opposed to a list without items.
    EXPECT_EQ(pGetToolEntry()->nGetComboCount(), -1) << "the choice list has left the input bar";
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_TRUE(bEnded());
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1);
}

// The copies stand at the exact spacing while the trusses store a rounded one. With a thickness of
// 45 the exact value is 3977.5 / 7, about 568.2; it is stored as 600 in steps of 50 and as 570 in
// steps of 10, rounded up in both cases.
TEST_F(CmdTrussCopy, DistributedCopiesShareTheDistanceAndStoreTheRoundedSpacing)
{
    struct Case
    {
        const char* pszName;
        short nCode;
        double dStored;
    } cases[] = {
        {"multiples of 50", 7, 600.0},
        {"multiples of 10 under code 15", 15, 570.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->eDesignCode = c.nCode;
        CRTruss* pSource = pAddTruss(0.0);
        const double t = pSource->dGetThickness();
        ASSERT_NE(dynamic_cast<CRCmdTCDist*>(pStart(nCopyDistributed, pSource)), nullptr);
        EXPECT_EQ(strBarPrompt().Left(15), "Specify max C/C");
        vExecuteTyped("600");
        vEnter(4000.0, 1000.0);
        vChooseEndTruss(0);
        // 4000 at no more than 600: seven spaces over what the end truss's
        // half thickness leaves.
        const double s = (4000.0 - t / 2.0) / 7.0;
        std::vector<double> aExpected;
        // The seventh position is the end truss itself, whose centre lies half a thickness short
        // of the point.
        for (int k = 1; k <= 7; ++k)
            aExpected.push_back(k * s);
        vExpectCentres(aCopyCentres(pSource), aExpected);
        EXPECT_DOUBLE_EQ(pSource->dGetSpacing(), c.dStored);
        // Starts at 0 on purpose: the source takes the rounded spacing along with its copies.
        for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
            EXPECT_DOUBLE_EQ(m_pDoc->pGetTrussAr()->pGetTruss(i)->dGetSpacing(), c.dStored) << i;
        vClearTrusses();
    }
}

TEST_F(CmdTrussCopy, WithoutAnEndTrussTheCopiesStopShortOfAParallelTrussAtThePoint)
{
    struct Case
    {
        const char* pszName;
        int nFamily;
        double z;
    } cases[] = {
        {"loose timber on the floor", 5, 0.0},
        {"main trusses on the wall plates", 0, 2400.0},
    };
    // Run for two families at two heights, since the far truss must be found at the point whatever
    // level the row lies on.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pSource = pAddTruss(0.0, "R1", c.nFamily, c.z);
        CRTruss* pFar = pAddTruss(3000.0, "R2", c.nFamily, c.z);
        ASSERT_NE(pStart(nCopyDistributed, pSource), nullptr);
        vExecuteTyped("600");
        // The click falls on the near face of the far truss, yet the spaces are measured to its
        // centre at 3000: six of 500. The far truss closes the last space, which leaves five
        // copies.
        vEnter(3000.0 - pFar->dGetThickness() / 2.0, 2000.0);
        vChooseEndTruss(1);
        std::vector<double> aCentres;
        // Indexes 0 and 1 are the source and the far truss, so the copies begin at 2.
        for (INT_PTR i = 2; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
        {
            CGPoint p;
            m_pDoc->pGetTrussAr()->pGetTruss(i)->GetCentreLinePnt(p, 0);
            aCentres.push_back(p.x);
        }
        vExpectCentres(aCentres, {500.0, 1000.0, 1500.0, 2000.0, 2500.0});
        vClearTrusses();
    }
}

TEST_F(CmdTrussCopy, UndoWhileWaitingKeepsTheCommandOnTheTrussReadAgain)
{
    CRTruss* pSource = pAddTruss(0.0);
    auto* pCmd = dynamic_cast<CRCmdTCAnt*>(pStart(nCopyQuantity, pSource));
    ASSERT_NE(pCmd, nullptr);
    // Something undoable happens while the command waits.
    m_pDoc->vStoreUndoStep(1);
    pAddTruss(5000.0, "R9");
    vSend(nUndo);
    ASSERT_EQ(pGetActiveCommand(), pCmd);
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1);
    // Undo has read the trusses anew, and the command must now point to the object in the array.
    // The local pSource still holds the old address and is not used again.
    EXPECT_EQ(pCmd->m_pSource, m_pDoc->pGetTrussAr()->pGetTruss(0));
    vExecuteTyped("600");
    vExecuteTyped("1");
    // The source is fetched from the array for the same reason.
    vExpectCentres(aCopyCentres(m_pDoc->pGetTrussAr()->pGetTruss(0)), {600.0});
}

TEST_F(CmdTrussCopy, UndoWhileALineWaitsEndsTheCommand)
{
    auto* pLine = new CRLine(CGPoint(0.0, 0.0), CGPoint(0.0, 1000.0));
    pLine->vAdd(m_pDoc);
    ASSERT_NE(pStart(nCopyQuantity, pLine), nullptr);
    // Nothing is changed after the step is stored: the undo itself is enough to end the command.
    // Unlike a truss, a waiting line is not looked up again.
    m_pDoc->vStoreUndoStep(1);
    vSend(nUndo);
    EXPECT_TRUE(bEnded());
}
} // namespace
