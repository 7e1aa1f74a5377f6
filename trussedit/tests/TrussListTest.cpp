// The truss list: its tree by member type and design name, the order of
// its items, quantities, renaming a mark in place, and the item data and
// helpers the tree is built from.
#include "commands/tests/CommandTestSupport.h"

#include "app/KapChildFrame.h"
#include "bracing/RBrace.h"
#include "designlink/TrussLists.h"
#include "core/RSelAr.h"
#include "designlink/RZolAutoNew.h"
#include "mainframe/ChildFrame.h"
#include "floor/RCassette.h"
#include "loads/RSupportRecord.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "runtime/AppUtils.h"
#include "runtime/SettingsFiles.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RListForm.h"
#include "trussedit/RMarkQuantities.h"
#include "project/RLayers.h"
#include "trussedit/RListTree.h"
#include "trussedit/RListTreeData.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "views/KapMenu.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/tests/KvHostLooks.h"
#include "app/RProjectData.h"
#include "printing/MaterialLists.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/RChord.h"
#include "trussdata/RDesignState.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>

#include <string>
#include <vector>

namespace
{
TEST(TrussListOrder, NamesCompareNaturallyWithoutRegardToCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        int nExpected;
    } aCases[] = {
        {"T2", "T10", -1}, {"t1", "T1", 0}, {"A9", "A10", -1}, {"B1", "A2", 1}, {"T100", "T99", 1}, {"", "T1", -1},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(nCompareNatural(c.a, c.b), c.nExpected);
        EXPECT_EQ(nCompareNatural(c.b, c.a), -c.nExpected) << "both ways";
    }
}

TEST(TrussListOrder, EmptyItemsSortLastAndAnItemOnlyEqualsItself)
{
    CRTruss t1, t2;
    t1.m_strDesignName = "T10";
    t2.m_strDesignName = "T2";
    CObArray a1, a2, aNone;
    a1.Add(&t1);
    a2.Add(&t2);
    CRTrussTreeData d1(a1), d2(a2), dEmpty(aNone);
    auto lp = [](CRListTreeData* p) { return reinterpret_cast<LPARAM>(p); };
    EXPECT_EQ(nCompareTreeItems(lp(&d1), lp(&d1), 0), 0);
    EXPECT_EQ(nCompareTreeItems(lp(&d2), lp(&d1), 0), -1) << "T2 before T10";
    EXPECT_EQ(nCompareTreeItems(lp(&dEmpty), lp(&d1), 0), 1);
    EXPECT_EQ(nCompareTreeItems(lp(&d1), lp(&dEmpty), 0), -1);
    EXPECT_EQ(nCompareTreeItems(0, lp(&d1), 0), 1);
}

// A sort's keys order random names as comparing the padded, upper-cased
// names pair by pair did: ties, digit runs, leading zeros, case, accented
// letters of the code page, marks standing for missing design names, and
// names changed between two sorts. Items of another kind keep their own rule.
TEST(TrussListOrder, ASortsKeysOrderAsThePairwiseCompareOfTheNames)
{
    auto nOld = [](const CString& a, const CString& b) {
        CString strA = strPadDigitRuns(a), strB = strPadDigitRuns(b);
        strA.MakeUpper();
        strB.MakeUpper();
        const int n = strA.Compare(strB);
        return n < 0 ? -1 : n > 0 ? 1 : 0;
    };
    static const char* const aPieces[] = {"0", "00", "1", "2", "9", "10", "0010", "1234", "t", "T", "a", "A", "z",
                                          "[", "_", "-", " ", "~", "\x8a", "\x9a", "\xc9", "\xe9", "\xdf", "\xff",
                                          "\x9f", "\xb5", "\xd7", "\xf7"};
    std::mt19937 rng(67);
    auto strName = [&] {
        CString str;
        for (int n = int(rng() % 5); n > 0; --n)
            str += aPieces[rng() % std::size(aPieces)];
        return str;
    };
    constexpr int nItems = 120;
    std::vector<CRTruss> aTrusses(nItems);
    std::vector<std::unique_ptr<CRListTreeData>> aData;
    CRBrace brace;
    brace.m_strMark = "T2";
    for (CRTruss& t : aTrusses)
    {
        CObArray a;
        a.Add(&t);
        aData.push_back(std::make_unique<CRTrussTreeData>(a));
    }
    CObArray aBrace;
    aBrace.Add(&brace);
    aData.push_back(std::make_unique<CRObjectTreeData>(aBrace, 11));
    auto lp = [](auto* p) { return reinterpret_cast<LPARAM>(p); };
    auto strNameOf = [&](size_t i) {
        if (i >= aTrusses.size())
            return brace.m_strMark;
        return aTrusses[i].m_strDesignName.IsEmpty() ? aTrusses[i].m_strMark : aTrusses[i].m_strDesignName;
    };
    for (int nSort = 0; nSort < 3; ++nSort)
    {
        SCOPED_TRACE("sort " + std::to_string(nSort));
        for (CRTruss& t : aTrusses)
        {
            t.m_strDesignName = rng() % 4 == 0 ? CString() : strName();
            t.m_strMark = strName();
        }
        CRListSortKeys keys;
        for (size_t i = 0; i < aData.size(); ++i)
            for (size_t j = 0; j < aData.size(); ++j)
            {
                const int nKeyed = nCompareTreeItems(lp(aData[i].get()), lp(aData[j].get()), lp(&keys));
                const int nExpected = i < aTrusses.size() && j < aTrusses.size()
                                          ? nOld(strNameOf(i), strNameOf(j))
                                          : aData[i]->nCompare(aData[j].get());
                ASSERT_EQ(nKeyed, nExpected) << "'" << (LPCTSTR)strNameOf(i) << "' / '" << (LPCTSTR)strNameOf(j) << "'";
            }
    }
}

// Many replacements at once leave every kind of item as replacing them one
// after another does: the order of the replacements decides which of two old
// objects a shared new one takes the place of, a new one an item already
// holds removes the old, a repeated old object meets its second place.
TEST(TrussListData, ManyReplacementsAtOnceLeaveWhatOneAfterAnotherLeaves)
{
    CRTruss t[6];
    CObArray notTruss;
    // Objects by letter: a-f trusses, x an object that is no truss, 0 none.
    auto pOf = [&](char c) -> CObject* {
        if (c == 'x')
            return &notTruss;
        return c == '0' ? nullptr : static_cast<CObject*>(&t[c - 'a']);
    };
    auto vFill = [&](const char* psz, CObArray& a) {
        for (; *psz != 0; ++psz)
            a.Add(pOf(*psz));
    };
    struct SCase
    {
        const char* pszHeld;
        const char* pszOld;
        const char* pszNew;
    } aCases[] = {
        {"abcd", "ac", "ef"},    // each old by its new
        {"abcd", "ca", "ee"},    // one new for two: the first replaced takes it
        {"abcd", "ac", "ee"},
        {"abcd", "ab", "b0"},    // a new already held, a removal
        {"abcd", "abc", "e"},    // fewer new ones than old
        {"abab", "ab", "cd"},    // each old held twice: its first place only
        {"abcd", "aa", "ef"},    // a repeated old one meets its second place
        {"aacd", "aa", "ef"},
        {"abcd", "ab", "ba"},    // a new one among the old
        {"abcd", "ab", "xe"},    // no truss for the trusses' item
        {"abcd", "ef", "ab"},    // none of the old held
        {"", "ab", "cd"},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(std::string(c.pszHeld) + " with " + c.pszOld + " by " + c.pszNew);
        CObArray aHeld, aOld, aNew;
        vFill(c.pszHeld, aHeld);
        vFill(c.pszOld, aOld);
        vFill(c.pszNew, aNew);
        CRTrussTreeData oneByOne(aHeld), atOnce(aHeld);
        CRObjectTreeData objectsOneByOne(aHeld, 11), objectsAtOnce(aHeld, 11);
        CRCassetteTreeData cassettesOneByOne(aHeld), cassettesAtOnce(aHeld);
        for (INT_PTR i = 0; i < aOld.GetSize(); ++i)
            for (CRListTreeData* p : std::initializer_list<CRListTreeData*>{&oneByOne, &objectsOneByOne, &cassettesOneByOne})
                p->vReplace(aOld[i], i < aNew.GetSize() ? aNew[i] : nullptr);
        const CRListReplacements replacements(aOld, aNew);
        for (CRListTreeData* p : std::initializer_list<CRListTreeData*>{&atOnce, &objectsAtOnce, &cassettesAtOnce})
            p->vReplaceMany(replacements);
        auto strOf = [&](CRListTreeData& data) {
            CObArray aObjects, aFirst;
            data.vAppendObjects(aObjects, aFirst);
            std::string str;
            for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
                for (char ch : std::string("abcdefx0"))
                    if (pOf(ch) == aObjects[i])
                        str += ch;
            return str;
        };
        EXPECT_EQ(strOf(atOnce), strOf(oneByOne));
        EXPECT_EQ(strOf(objectsAtOnce), strOf(objectsOneByOne));
        EXPECT_EQ(strOf(cassettesAtOnce), strOf(cassettesOneByOne));
    }
}

TEST(TrussListData, ReplacingByAnObjectTheListHoldsRemovesTheOld)
{
    CRTruss t1, t2, t3;
    CObArray a;
    a.Add(&t1);
    a.Add(&t2);
    CRTrussTreeData data(a);
    data.vReplace(&t1, &t2);
    ASSERT_EQ(data.m_aTrusses.GetSize(), 1);
    EXPECT_EQ(data.pGetTruss(), &t2);
    data.vReplace(&t2, &t3);
    EXPECT_EQ(data.pGetTruss(), &t3);
    data.vReplace(&t3, nullptr);
    EXPECT_TRUE(data.bIsEmpty());

    CObArray aObjects;
    aObjects.Add(&t1);
    aObjects.Add(&t2);
    aObjects.Add(&t1);
    aObjects.Add(&t2);
    vRemoveDuplicateObjects(aObjects);
    ASSERT_EQ(aObjects.GetSize(), 2);
    EXPECT_EQ(aObjects[0], &t1);
    CStringArray aTexts;
    for (const char* psz : {"a", "b", "a", "A"})
        aTexts.Add(psz);
    vRemoveDuplicateStrings(aTexts);
    EXPECT_EQ(aTexts.GetSize(), 3) << "exact comparison keeps A";
}

class TrussList : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->SetPathName("D:\\jobs\\l\\l.kqp", FALSE);
        m_pList = pOpenList();
        ASSERT_NE(m_pList, nullptr);
    }
    // A project window as the template makes one, with its list pane.
    CRListForm* pOpenList()
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CKapView);
        context.m_pCurrentDoc = m_pDoc;
        auto* pFrame = new CChildFrame;
        if (!pFrame->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), m_pMain,
                            &context))
            return nullptr;
        pFrame->InitialUpdateFrame(m_pDoc, TRUE);
        return pFrame->pGetListForm();
    }
    void TearDown() override
    {
        m_pMain->m_nQtyInTrussList = 0;
        CommandViewTest::TearDown();
    }
    CRTruss* pAdd(const char* pszMark, int nFamily, int nVariant, short nPlies = 1)
    {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(nFamily, nVariant));
        pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
        pTruss->m_nPlies = nPlies;
        m_pDoc->pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    CString strType(int f, int v) const { return m_pDoc->pGetFormats()->GetTypeName(f, v); }
    // The tree as "label[child,child]" from an item on.
    std::string Dump(HTREEITEM h) const
    {
        std::string s = (LPCTSTR)m_pList->m_tree.GetItemText(h);
        HTREEITEM hChild = m_pList->m_tree.GetChildItem(h);
        if (hChild == nullptr)
            return s;
        s += "[";
        for (; hChild != nullptr; hChild = m_pList->m_tree.GetNextSiblingItem(hChild))
        {
            s += Dump(hChild);
            if (m_pList->m_tree.GetNextSiblingItem(hChild) != nullptr)
                s += ",";
        }
        return s + "]";
    }
    std::string Roots() const
    {
        std::string s;
        for (HTREEITEM h = m_pList->m_tree.GetRootItem(); h != nullptr; h = m_pList->m_tree.GetNextSiblingItem(h))
            s += std::string(s.empty() ? "" : "|") + (LPCTSTR)m_pList->m_tree.GetItemText(h);
        return s;
    }
    HTREEITEM hLeaf(const char* pszLabel) const
    {
        std::vector<HTREEITEM> aStack{m_pList->m_hTrusses};
        while (!aStack.empty())
        {
            HTREEITEM h = aStack.back();
            aStack.pop_back();
            for (HTREEITEM c = m_pList->m_tree.GetChildItem(h); c != nullptr; c = m_pList->m_tree.GetNextSiblingItem(c))
            {
                if (strCutLabel(m_pList->m_tree.GetItemText(c)) == pszLabel)
                    return c;
                aStack.push_back(c);
            }
        }
        return nullptr;
    }
    CRListForm* m_pList = nullptr;
};

TEST_F(TrussList, TrussesAreGroupedByTypeWithHipCornersAfterHipsAndInfillTogether)
{
    pAdd("T10", 0, 0);
    pAdd("T2", 0, 0);
    pAdd("HC1", 0, 5);
    pAdd("H1", 0, 1);
    pAdd("R1", 5, 0);
    pAdd("P1", 5, 10);
    m_pList->vFillTree(m_pDoc);
    const std::string strExpected = "Trusses[" + std::string(strType(0, 0)) + "[T2,T10]," + (LPCTSTR)strType(0, 1) +
                                    "[H1]," + (LPCTSTR)strType(0, 5) + "[HC1],Infill[" + (LPCTSTR)strType(5, 0) +
                                    "[R1]," + (LPCTSTR)strType(5, 10) + "[P1]]]";
    EXPECT_EQ(Dump(m_pList->m_hTrusses), strExpected);
    EXPECT_EQ(Roots(), "Trusses") << "without cassettes the trusses are a root item";

    CStringArray aMarks;
    m_pList->vGetMarksUnder(nullptr, aMarks);
    ASSERT_EQ(aMarks.GetSize(), 6);
    EXPECT_EQ(aMarks[0], "T2");

    // A type's item holds its trusses in the house's order, whatever lies
    // between them.
    pAdd("T3", 0, 0);
    m_pList->vFillTree(m_pDoc);
    auto* pMain = dynamic_cast<CRTrussTreeData*>(m_pList->pGetItemData(m_pList->m_tree.GetChildItem(m_pList->m_hTrusses)));
    ASSERT_NE(pMain, nullptr);
    std::string strOrder;
    for (INT_PTR i = 0; i < pMain->m_aTrusses.GetSize(); ++i)
        strOrder += std::string(i > 0 ? "," : "") + (LPCTSTR)pMain->m_aTrusses.pGetTruss(i)->m_strMark;
    EXPECT_EQ(strOrder, "T10,T2,T3");
}

TEST_F(TrussList, WithCassettesTheTrussesGoBelowLooseItems)
{
    auto* pCassette = new CRCassette;
    pCassette->m_csMark = "K1";
    m_pDoc->pGetCassetteAr()->Add(pCassette);
    m_pDoc->pGetCommon()->vSetInt(155, 1);
    pAdd("T1", 0, 0)->m_nQuantity = 1;
    m_pList->vFillTree(m_pDoc);
    EXPECT_EQ(Roots(), "Cassettes|Loose items (1)") << "the loose items always count";
    EXPECT_EQ(Dump(m_pList->m_hCassettes), "Cassettes[K1]");
    EXPECT_EQ(m_pList->m_tree.GetParentItem(m_pList->m_hTrusses), m_pList->m_hLooseItems);
    m_pDoc->pGetCassetteAr()->RemoveAll();
    delete pCassette;
}

// A removed cassette member leaves the cassette's items as well as the
// trusses' items: it is deleted after its removal, and a click on an item
// still holding it would select a freed truss.
TEST_F(TrussList, ARemovedCassetteMemberLeavesTheCassettesItems)
{
    auto* pCassette = new CRCassette;
    pCassette->m_csMark = "K1";
    m_pDoc->pGetCassetteAr()->Add(pCassette);
    CRTruss* pKept = pAdd("J1", 0, 0);
    CRTruss* pGone = pAdd("J2", 0, 0);
    pCassette->m_arMembers.Add(pKept);
    pCassette->m_arMembers.Add(pGone);
    m_pList->vFillTree(m_pDoc);
    auto nHolding = [&](CRTruss* pTruss) {
        int n = 0;
        std::vector<HTREEITEM> aStack{m_pList->m_hCassettes};
        while (!aStack.empty())
        {
            HTREEITEM h = aStack.back();
            aStack.pop_back();
            if (CRListTreeData* pData = m_pList->pGetItemData(h); pData != nullptr && pData->bContains(pTruss))
                ++n;
            for (HTREEITEM c = m_pList->m_tree.GetChildItem(h); c != nullptr; c = m_pList->m_tree.GetNextSiblingItem(c))
                aStack.push_back(c);
        }
        return n;
    };
    ASSERT_GT(nHolding(pGone), 0) << "the cassette lists its members";
    m_pList->vRemoveObject(pGone);
    EXPECT_EQ(nHolding(pGone), 0);
    EXPECT_GT(nHolding(pKept), 0) << "the other member stays";
    pCassette->m_arMembers.RemoveAll();
    m_pDoc->pGetCassetteAr()->RemoveAll();
    delete pCassette;
}

TEST_F(TrussList, QuantitiesSumUpAndAGirderShowsItsPrefix)
{
    m_pMain->m_nQtyInTrussList = 1;
    m_pDoc->pGetCommon()->vSetInt(155, 1);
    CRTruss* p1 = pAdd("T1", 0, 0, 2);
    CRTruss* p2 = pAdd("T1", 0, 0, 1);
    CRTruss* p3 = pAdd("T3", 0, 0);
    p1->m_nQuantity = p2->m_nQuantity = 3;
    p3->m_nQuantity = 2;
    p3->vSetHasReturn(1);
    m_pDoc->pGetCommon()->vSetText(9, "G");
    m_pList->vFillTree(m_pDoc);
    EXPECT_EQ(Dump(m_pList->m_hTrusses), "Trusses (5)[" + std::string(strType(0, 0)) + " (5)[T1 (3),GT3 (2*)]]")
        << "a leaf whose pieces differ from its mark's plies is starred, parents are plain sums";
}

// Trusses drawn without a produced quantity (the quantity nobody set) are
// counted as drawn: five T1 are "T1 (5)", not "T1 (0*)".
TEST_F(TrussList, TheScabListNamesTheScabbedDesignsInTheListsOrderUnderTheFormsHeading)
{
    // A chord set 150 off the truss's face is a scab; one in the face is not.
    auto vChord = [](CRTruss* pTruss, double dOffset) {
        auto* pChord = new CRChord;
        for (const CGPoint& v : {CGPoint(0, dOffset, 0), CGPoint(3000, dOffset, 0), CGPoint(3000, dOffset, 150)})
            pChord->m_SiteCutOutline.m_aPnts.Add(v);
        pTruss->m_aChords.Add(pChord);
    };
    vChord(pAdd("T10", 0, 0), 150.0);
    vChord(pAdd("H1", 0, 1), 150.0);
    vChord(pAdd("T2", 0, 0), 150.0);
    vChord(pAdd("T2", 0, 0), 150.0);
    vChord(pAdd("T5", 0, 0), 0.0);
    m_pList->vFillTree(m_pDoc);
    m_pDoc->pGetProjectData()->m_print.strLanguage = "tst";
    WriteHostFile(DrivePath("c/kap/sys/lang_tst.int"), "[Frame]\r\nIFX_SCAB_LIST=Scabs:\r\n");

    auto* pFrame = static_cast<CChildFrame*>(m_pList->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    const CObArray& aAll = *m_pDoc->pGetAllTrussAr();
    EXPECT_EQ(strScabList(m_pDoc, pFrame, aAll), CString("Scabs:\r\nT2, T10, H1\r\n"))
        << "each design once, in the order of the truss list, under the heading";
    EXPECT_EQ(strScabList(m_pDoc, nullptr, aAll), CString("\r\nT10, H1, T2\r\n"))
        << "without a project window: the drawing's order and no heading";
}

TEST_F(TrussList, AMarkWithoutAProducedQuantityCountsThePiecesDrawnOfIt)
{
    struct Case
    {
        const char* pszName;
        int nQuantity;
        short nRoofs;
        const char* pszLeaf;
    };
    const Case aCases[] = {
        {"no quantity: four single trusses and a two-ply one", -1, 1, "T1 (6)"},
        {"no quantity, the roof built twice: more than drawn", -1, 2, "T1 (12*)"},
        {"a produced quantity other than the pieces drawn", 9, 1, "T1 (9*)"},
        {"a produced quantity equal to the pieces drawn", 6, 1, "T1 (6)"},
    };
    m_pMain->m_nQtyInTrussList = 1;
    for (int i = 0; i < 5; ++i)
        pAdd("T1", 0, 0, i == 4 ? 2 : 1);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->pGetCommon()->vSetInt(155, c.nRoofs);
        for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
            m_pDoc->pGetTrussAr()->pGetTruss(i)->m_nQuantity = c.nQuantity;
        m_pList->vFillTree(m_pDoc);
        HTREEITEM hItem = hLeaf("T1");
        ASSERT_NE(hItem, nullptr);
        EXPECT_EQ(m_pList->m_tree.GetItemText(hItem), c.pszLeaf);
    }
}

TEST_F(TrussList, ALabelEditStartsWithTheMarkAndARenameOntoAnotherMarkIsRefused)
{
    pAdd("T1", 0, 0);
    CRTruss* p2 = pAdd("T2", 0, 0);
    m_pList->vFillTree(m_pDoc);
    HTREEITEM h = hLeaf("T2");
    ASSERT_NE(h, nullptr);
    NMTVDISPINFO info{};
    info.item.hItem = h;
    LRESULT lResult = 0;
    m_pList->SendMessage(WM_NOTIFY, CRListForm::IDC_TREE, 0);
    info.hdr.code = TVN_BEGINLABELEDIT;
    info.hdr.idFrom = CRListForm::IDC_TREE;
    info.hdr.hwndFrom = m_pList->m_tree.m_hWnd;
    lResult = m_pList->SendMessage(WM_NOTIFY, CRListForm::IDC_TREE, (LPARAM)&info);
    EXPECT_EQ(lResult, FALSE);
    EXPECT_TRUE(m_pList->bIsEditingLabel());
    EXPECT_EQ(m_pList->m_tree.GetItemText(h), "T2");

    char szText[] = "T1";
    info.hdr.code = TVN_ENDLABELEDIT;
    info.item.pszText = szText;
    CKvTestDriver::AnswerMessageBox(65233, IDOK);
    m_pList->SendMessage(WM_NOTIFY, CRListForm::IDC_TREE, (LPARAM)&info);
    EXPECT_EQ(p2->m_strMark, "T2");
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);

    // A free mark is taken by every truss of the old one, and a design-file
    // rewrite queued under the old mark follows it to the new one.
    CRPendingTrussUpdates& pending = *m_pDoc->pGetPendingTrussUpdates();
    pending.RemoveAll();
    pending.Add("t2");
    char szFree[] = "T7";
    info.item.pszText = szFree;
    m_pList->SendMessage(WM_NOTIFY, CRListForm::IDC_TREE, (LPARAM)&info);
    EXPECT_EQ(p2->m_strMark, "T7");
    EXPECT_NE(hLeaf("T7"), nullptr);
    ASSERT_EQ(pending.GetSize(), 2);
    EXPECT_EQ(pending[1], CString("T7"));
    pending.RemoveAll();
}

TEST_F(TrussList, SelectingALeafSelectsItsTrussesInTheDrawingAndTheDrawingSelectsLeaves)
{
    CRTruss* p1 = pAdd("T1", 0, 0);
    CRTruss* p1b = pAdd("T1", 0, 0);
    CRTruss* p2 = pAdd("T2", 0, 0);
    m_pList->vFillTree(m_pDoc);
    m_pList->m_tree.SelectItem(hLeaf("T1"));
    AfxPumpPendingMessages();
    CRSelAr& sel = *m_pDoc->pGetSelection();
    EXPECT_TRUE(iFindInArray(sel, p1) >= 0 && iFindInArray(sel, p1b) >= 0);
    EXPECT_LT(iFindInArray(sel, p2), 0);

    CObArray aDrawn;
    aDrawn.Add(p2);
    m_pList->vSetSelection(aDrawn);
    EXPECT_TRUE(m_pList->m_tree.GetItemState(hLeaf("T2"), TVIS_SELECTED) & TVIS_SELECTED);
    EXPECT_FALSE(m_pList->m_tree.GetItemState(hLeaf("T1"), TVIS_SELECTED) & TVIS_SELECTED);
    sel.RemoveAll();
}

// The drawing's selection replaces a multiple selection of the list as a
// whole: the items chosen besides the caret, the groups above the leaves
// too, lose their choice.
TEST_F(TrussList, TheDrawingsSelectionReplacesEveryItemOfAMultipleSelection)
{
    pAdd("T1", 0, 0);
    CRTruss* p3 = pAdd("T3", 0, 0);
    m_pList->vFillTree(m_pDoc);
    CTreeCtrlEx& tree = m_pList->m_tree;
    tree.SelectItem(hLeaf("T1"));
    tree.SetItemState(tree.GetRootItem(), TVIS_SELECTED, TVIS_SELECTED);
    AfxPumpPendingMessages();
    ASSERT_EQ(tree.nGetSelCount(), 2);
    CObArray aDrawn;
    aDrawn.Add(p3);
    m_pList->vSetSelection(aDrawn);
    EXPECT_EQ(tree.nGetSelCount(), 1);
    EXPECT_EQ(tree.hGetFirstSel(), hLeaf("T3"));
    EXPECT_EQ(tree.GetSelectedItem(), hLeaf("T3"));
    m_pDoc->pGetSelection()->RemoveAll();
}

TEST_F(TrussList, ThePreviewUnderTheTreeShowsTheLastChosenDesignedTrussWithItsSpanAndPitch)
{
    pAdd("T1", 0, 0);
    CRTruss* p2 = pAdd("T2", 0, 0);
    p2->m_nDesignState = 1;
    const std::filesystem::path design = KvToHostPath(m_pDoc->strGetZqiPath("T2"));
    std::filesystem::create_directories(design.parent_path());
    std::ofstream(design, std::ios::binary) << "[Geo_ZOL]\r\nSpan=5999.6\r\nPitch=22.5\r\n";
    m_pList->vFillTree(m_pDoc);
    CRListDrawWnd& preview = m_pList->m_wndPreview;
    ASSERT_NE(preview.m_hWnd, nullptr);
    CRect rcTree, rcPreview;
    m_pList->m_tree.GetWindowRect(&rcTree);
    preview.GetWindowRect(&rcPreview);
    EXPECT_GE(rcPreview.top, rcTree.bottom) << "the preview lies under the tree";
    EXPECT_GT(rcPreview.Height(), 0);

    // A truss without a design leaves the preview as it was.
    m_pList->m_tree.SelectItem(hLeaf("T1"));
    AfxPumpPendingMessages();
    EXPECT_TRUE(preview.m_strSpan.IsEmpty());
    m_pList->m_tree.SelectItem(hLeaf("T2"));
    AfxPumpPendingMessages();
    EXPECT_EQ(preview.m_strSpan, CString("5999.6"));
    EXPECT_EQ(preview.m_strPitch, CString("22.5"));
    m_pDoc->pGetSelection()->RemoveAll();

    // A new design state of a mark shows its truss in the preview.
    m_pList->m_tree.SelectItem(hLeaf("T1"));
    AfxPumpPendingMessages();
    preview.m_strSpan.Empty();
    m_pList->vUpdateDesignState("T2", 2);
    EXPECT_EQ(preview.m_strSpan, CString("5999.6"));
    EXPECT_EQ(m_pList->m_tree.GetItemState(hLeaf("T2"), TVIS_STATEIMAGEMASK) >> 12, 3u);
    m_pDoc->pGetSelection()->RemoveAll();
    std::filesystem::remove(design);
}

TEST_F(TrussList, TheStateImageTellsTheDesignStateAndTheKindOfFailedCheck)
{
    struct SCase
    {
        const char* pszMark;
        short nState;
        const char* pszDim;
        UINT nImage;
    };
    const SCase cases[] = {
        {"N1", 0, nullptr, 1},
        {"D1", 1, "State=0", 2},
        {"D2", 2, "State=1", 3},
        {"F1", 3, "State=2\r\nFail=1", 4},
        {"F2", 3, "State=2\r\nFail=4", 5},
        {"F3", 3, "State=2\r\nFail=6", 4},
        {"F4", 3, "State=2\r\nFail=5", 4},
    };
    std::vector<std::filesystem::path> aFiles;
    for (const SCase& c : cases)
    {
        CRTruss* pTruss = pAdd(c.pszMark, 0, 0);
        pTruss->m_nDesignState = c.nState;
        if (c.pszDim == nullptr)
            continue;
        aFiles.push_back(KvToHostPath(pTruss->GetDesignFileName(m_pDoc)));
        std::filesystem::create_directories(aFiles.back().parent_path());
        std::ofstream(aFiles.back(), std::ios::binary) << "[Dim]\r\n" << c.pszDim << "\r\n";
    }
    m_pList->vFillTree(m_pDoc);
    for (const SCase& c : cases)
    {
        HTREEITEM h = hLeaf(c.pszMark);
        ASSERT_NE(h, nullptr) << c.pszMark;
        EXPECT_EQ(m_pList->m_tree.GetItemState(h, TVIS_STATEIMAGEMASK) >> 12, c.nImage) << c.pszMark;
    }
    for (const std::filesystem::path& file : aFiles)
        std::filesystem::remove(file);
}

// Trusses removed from the list one after another, with trusses added one
// by one, objects replaced and refills between: the list that finds the
// items holding a truss from what it kept since it last looked at every item
// shows what a list looking at every item for each removal shows, item for
// item and object for object.
TEST_F(TrussList, RemovalsFromTheItemsKnownToHoldATrussLeaveWhatALookAtEveryItemLeaves)
{
    CRListForm* pEveryItem = pOpenList();
    ASSERT_NE(pEveryItem, nullptr);
    std::vector<CRTruss*> aMade;
    std::map<const CObject*, int> mapNumber;
    const char* const aMarks[] = {"T1", "T2", "t1", "H1", "J1"};
    const std::pair<int, int> aTypes[] = {{0, 0}, {0, 1}, {0, 0}, {5, 0}};
    auto pMake = [&](std::mt19937& rng) {
        auto nPick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
        const auto [nFamily, nVariant] = aTypes[nPick(std::size(aTypes))];
        CRTruss* p = pAdd(aMarks[nPick(std::size(aMarks))], nFamily, nVariant);
        mapNumber[p] = int(aMade.size());
        aMade.push_back(p);
        return p;
    };
    // Every item below the trusses, its label and the numbers of what it holds.
    auto strItems = [&](CRListForm* pList) {
        std::string str;
        std::function<void(HTREEITEM, int)> vDump = [&](HTREEITEM h, int nDepth) {
            for (HTREEITEM c = pList->m_tree.GetChildItem(h); c != nullptr; c = pList->m_tree.GetNextSiblingItem(c))
            {
                str += std::string(size_t(nDepth), ' ') + (LPCTSTR)pList->m_tree.GetItemText(c) + ":";
                if (CRListTreeData* pData = pList->pGetItemData(c))
                {
                    CObArray aHeld, aFirst;
                    pData->vAppendObjects(aHeld, aFirst);
                    for (INT_PTR i = 0; i < aHeld.GetSize(); ++i)
                        str += " " + std::to_string(mapNumber.count(aHeld[i]) != 0 ? mapNumber[aHeld[i]] : -1);
                }
                str += "\n";
                vDump(c, nDepth + 1);
            }
        };
        vDump(pList->m_hTrusses, 0);
        return str;
    };
    for (unsigned nSeed = 1; nSeed <= 12; ++nSeed)
    {
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        std::mt19937 rng(nSeed);
        auto nPick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
        for (int i = 0; i < 12; ++i)
            pMake(rng);
        m_pList->vFillTree(m_pDoc);
        pEveryItem->vFillTree(m_pDoc);
        ASSERT_EQ(strItems(m_pList), strItems(pEveryItem));
        for (int nStep = 0; nStep < 40; ++nStep)
        {
            const size_t nKind = nPick(12);
            if (nKind < 8)
            {
                // Any truss made, listed or not, removed before or not.
                CRTruss* p = aMade[nPick(aMade.size())];
                m_pList->vRemoveObject(p);
                // An empty replacement changes nothing but what the list
                // knows of its items: each removal looks at every item.
                pEveryItem->vReplaceObjects(CObArray(), CObArray());
                pEveryItem->vRemoveObject(p);
            }
            else if (nKind < 10)
            {
                CRTruss* p = pMake(rng);
                m_pList->vShowTruss(p);
                pEveryItem->vShowTruss(p);
            }
            else if (nKind < 11)
            {
                CObArray aOld, aNew;
                aOld.Add(aMade[nPick(aMade.size())]);
                aNew.Add(aMade[nPick(aMade.size())]);
                m_pList->vReplaceObjects(aOld, aNew);
                pEveryItem->vReplaceObjects(aOld, aNew);
            }
            else
            {
                m_pList->vFillTree(m_pDoc);
                pEveryItem->vFillTree(m_pDoc);
            }
            ASSERT_EQ(strItems(m_pList), strItems(pEveryItem)) << "after step " << nStep << " of kind " << nKind;
        }
    }
}

// What a replacement put into the items is found by the removals after it.
TEST_F(TrussList, ATrussThatReplacedAnotherInTheItemsLeavesThemAtItsRemoval)
{
    pAdd("T1", 0, 0);
    CRTruss* pOld = pAdd("T2", 0, 0);
    m_pList->vFillTree(m_pDoc);
    CRTruss* pFirstGone = pAdd("T9", 0, 0);
    m_pList->vRemoveObject(pFirstGone);
    CRTruss* pNew = pAdd("T2", 0, 0);
    CObArray aOld, aNew;
    aOld.Add(pOld);
    aNew.Add(pNew);
    m_pList->vReplaceObjects(aOld, aNew);
    m_pList->vRemoveObject(pNew);
    EXPECT_EQ(Dump(m_pList->m_hTrusses), "Trusses[" + std::string(strType(0, 0)) + "[T1]]");
}

TEST_F(TrussList, AddingAndRemovingATrussKeepsItsTypeItem)
{
    pAdd("T1", 0, 0);
    m_pList->vFillTree(m_pDoc);
    CRTruss* pHip = pAdd("H1", 0, 1);
    m_pList->vShowTruss(pHip);
    EXPECT_EQ(Dump(m_pList->m_hTrusses),
              "Trusses[" + std::string(strType(0, 0)) + "[T1]," + (LPCTSTR)strType(0, 1) + "[H1]]");
    CRTruss* pMain = pAdd("T5", 0, 0);
    m_pList->vShowTruss(pMain);
    EXPECT_NE(hLeaf("T5"), nullptr);
    EXPECT_EQ(m_pList->m_tree.GetParentItem(hLeaf("T5")), m_pList->m_tree.GetParentItem(hLeaf("T1")));
    m_pList->vRemoveObject(pHip);
    EXPECT_EQ(Dump(m_pList->m_hTrusses), "Trusses[" + std::string(strType(0, 0)) + "[T1,T5]]");
}

// Trusses added one by one while the list is open: a second truss of a type
// new to the list finds the type item the first one made, a truss of a design
// name already listed joins that leaf, and the items above a leaf hold its
// trusses, so that a click on any of them selects them. Once the window's
// events are handled the tree is what a refill makes of the project.
TEST_F(TrussList, TrussesAddedOneByOneShareTheirItemsAndTheTreeSoonIsWhatARefillMakes)
{
    pAdd("T1", 0, 0);
    m_pList->vFillTree(m_pDoc);
    std::vector<CRTruss*> aAdded;
    for (const auto& [pszMark, nVariant] :
         {std::pair{"H2", 1}, std::pair{"H1", 1}, std::pair{"T10", 0}, std::pair{"H1", 1}, std::pair{"T2", 0}})
    {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, nVariant));
        pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
        pTruss->vAdd(m_pDoc);
        aAdded.push_back(pTruss);
    }
    const std::string strMain = (LPCTSTR)strType(0, 0), strHip = (LPCTSTR)strType(0, 1);
    EXPECT_EQ(Dump(m_pList->m_hTrusses), "Trusses[" + strMain + "[T1,T10,T2]," + strHip + "[H2,H1]]")
        << "one item for the new type";
    struct SCase
    {
        const char* pszLeaf;
        bool bTypeItem;
        std::vector<int> aHeld;
    } aCases[] = {
        {"H1", false, {1, 3}},
        {"H1", true, {0, 1, 3}},
        {"T10", true, {2, 4}},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(std::string(c.pszLeaf) + (c.bTypeItem ? " type" : ""));
        HTREEITEM h = hLeaf(c.pszLeaf);
        ASSERT_NE(h, nullptr);
        if (c.bTypeItem)
            h = m_pList->m_tree.GetParentItem(h);
        CRListTreeData* pData = m_pList->pGetItemData(h);
        ASSERT_NE(pData, nullptr);
        for (int i : c.aHeld)
            EXPECT_TRUE(pData->bContains(aAdded[i])) << "added truss " << i;
    }
    AfxPumpPendingMessages();
    const std::string strAfterEvents = Dump(m_pList->m_hTrusses);
    EXPECT_EQ(strAfterEvents, "Trusses[" + strMain + "[T1,T2,T10]," + strHip + "[H1,H2]]");
    m_pList->vFillTree(m_pDoc);
    EXPECT_EQ(Dump(m_pList->m_hTrusses), strAfterEvents);
}

// What the list knows of its items without asking the tree stays true when
// the labels carry quantities, when a refill sorts the leaves and when a
// removal takes a whole type item away: a truss of a listed name still joins
// its leaf, a truss of the type that went gets a new item, and no item keeps
// a truss that was deleted.
TEST_F(TrussList, AddsAndRemovalsFindTheirItemsAfterQuantitiesSortingAndATypeItemGone)
{
    m_pMain->m_nQtyInTrussList = 1;
    m_pDoc->pGetCommon()->vSetInt(155, 1);
    pAdd("T2", 0, 0)->m_nQuantity = 1;
    pAdd("T1", 0, 0)->m_nQuantity = 1;
    pAdd("H1", 0, 1)->m_nQuantity = 1;
    m_pList->vFillTree(m_pDoc);
    auto vAdd = [&](const char* pszMark, int nVariant) {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, nVariant));
        pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
        pTruss->m_nQuantity = 1;
        pTruss->vAdd(m_pDoc);
        return pTruss;
    };
    CRTruss* pSecondT1 = vAdd("t1", 0);
    const std::string strMain = (LPCTSTR)strType(0, 0), strHip = (LPCTSTR)strType(0, 1);
    EXPECT_EQ(Dump(m_pList->m_hTrusses), "Trusses (3)[" + strMain + " (2)[T1 (1),T2 (1)]," + strHip + " (1)[H1 (1)]]")
        << "the name is compared without case and without the quantity";
    EXPECT_TRUE(m_pList->pGetItemData(hLeaf("T1"))->bContains(pSecondT1));

    std::vector<CRTruss*> aGone;
    for (INT_PTR i = m_pDoc->pGetTrussAr()->GetSize() - 1; i >= 0; --i)
        if (CRTruss* pTruss = m_pDoc->pGetTrussAr()->pGetTruss(i); pTruss->m_Type.m_nVariant == 1 || pTruss == pSecondT1)
            aGone.push_back(pTruss);
    for (CRTruss* pTruss : aGone)
    {
        pTruss->vRemove(m_pDoc);
        delete pTruss;
    }
    EXPECT_EQ(Dump(m_pList->m_hTrusses), "Trusses (3)[" + strMain + " (2)[T1 (1),T2 (1)]]");
    std::vector<HTREEITEM> aStack{m_pList->m_tree.GetRootItem()};
    while (!aStack.empty())
    {
        HTREEITEM h = aStack.back();
        aStack.pop_back();
        if (CRListTreeData* pData = m_pList->pGetItemData(h))
            for (CRTruss* pTruss : aGone)
                EXPECT_FALSE(pData->bContains(pTruss)) << m_pList->m_tree.GetItemText(h);
        for (HTREEITEM c = m_pList->m_tree.GetChildItem(h); c != nullptr; c = m_pList->m_tree.GetNextSiblingItem(c))
            aStack.push_back(c);
    }

    CRTruss* pHip = vAdd("H5", 1);
    HTREEITEM hHip = hLeaf("H5");
    ASSERT_NE(hHip, nullptr);
    EXPECT_EQ(m_pList->m_tree.GetItemText(m_pList->m_tree.GetParentItem(hHip)), strHip.c_str());
    EXPECT_TRUE(m_pList->pGetItemData(m_pList->m_tree.GetParentItem(hHip))->bContains(pHip));
    AfxPumpPendingMessages();
    EXPECT_EQ(Dump(m_pList->m_hTrusses), "Trusses (3)[" + strMain + " (2)[T1 (1),T2 (1)]," + strHip + " (1)[H5 (1)]]");
}

// Every item of the tree below "Trusses" with the trusses it holds, in no
// order: what a click on each item would select.
std::multiset<std::pair<std::string, std::set<const CObject*>>> ItemsAndTheirTrusses(const CRListForm& list)
{
    std::multiset<std::pair<std::string, std::set<const CObject*>>> items;
    std::vector<HTREEITEM> aStack{list.m_hTrusses};
    while (!aStack.empty())
    {
        const HTREEITEM hParent = aStack.back();
        aStack.pop_back();
        for (HTREEITEM h = list.m_tree.GetChildItem(hParent); h != nullptr; h = list.m_tree.GetNextSiblingItem(h))
        {
            std::set<const CObject*> held;
            if (CRListTreeData* pData = list.pGetItemData(h))
            {
                CObArray aObjects, aFirst;
                pData->vAppendObjects(aObjects, aFirst);
                for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
                    held.insert(aObjects[i]);
            }
            items.emplace((LPCTSTR)list.m_tree.GetItemText(h), held);
            aStack.push_back(h);
        }
    }
    return items;
}

// A truss added while the list is open finds the leaf of its own design
// name, whatever that name holds and however the leaf is labelled: before
// the posted refill, each item already holds the trusses the refill gives
// it, with the label the refill gives it.
TEST_F(TrussList, ATrussAddedJoinsTheLeafOfItsOwnDesignNameAsARefillWouldList)
{
    m_pDoc->pGetCommon()->vSetText(9, "G-");
    struct SCase
    {
        const char* pszName;
        std::vector<std::pair<const char*, bool>> aListed; // design name, girder
        std::vector<const char*> aRemovedFirst;
        bool bGirder;
    } aCases[] = {
        {"A (2)", {{"A", false}}, {}, false},
        {"A", {{"A (2)", false}}, {}, false},
        {"G1", {{"G1", true}}, {}, true},
        {"A (2)", {{"A", false}, {"A (2)", false}}, {"A"}, false},
        {"A", {{"A", false}, {"A (2)", false}}, {"A (2)"}, false},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(std::string(c.pszName) + " after " + std::to_string(c.aListed.size()) + " listed, " +
                     std::to_string(c.aRemovedFirst.size()) + " removed");
        for (const auto& [pszName, bGirder] : c.aListed)
            pAdd(pszName, 0, 0)->vSetHasReturn(bGirder ? 1 : 0);
        m_pList->vFillTree(m_pDoc);
        for (const char* pszGone : c.aRemovedFirst)
            for (INT_PTR i = m_pDoc->pGetTrussAr()->GetSize() - 1; i >= 0; --i)
                if (CRTruss* pTruss = m_pDoc->pGetTrussAr()->pGetTruss(i); pTruss->m_strMark == pszGone)
                {
                    pTruss->vRemove(m_pDoc);
                    delete pTruss;
                }
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, 0));
        pTruss->m_strMark = pTruss->m_strDesignName = c.pszName;
        pTruss->vSetHasReturn(c.bGirder ? 1 : 0);
        pTruss->vAdd(m_pDoc);
        const auto added = ItemsAndTheirTrusses(*m_pList);
        m_pList->vFillTree(m_pDoc);
        EXPECT_EQ(added, ItemsAndTheirTrusses(*m_pList));
        AfxPumpPendingMessages();
        for (INT_PTR i = m_pDoc->pGetTrussAr()->GetSize() - 1; i >= 0; --i)
        {
            CRTruss* pGone = m_pDoc->pGetTrussAr()->pGetTruss(i);
            pGone->vRemove(m_pDoc);
            delete pGone;
        }
    }
}

// A leaf is named and pictured after the first truss of the whole house
// that carries its design name, not after the first of its own type, and
// design names that differ only in case are leaves of their own that both
// hold the trusses of either spelling.
TEST_F(TrussList, ALeafSpeaksForTheHousesFirstTrussOfItsNameAndHoldsEverySpellingOfIt)
{
    m_pDoc->pGetCommon()->vSetText(9, "G");
    CRTruss* pHipGirder = pAdd("B5", 0, 1);
    pHipGirder->vSetHasReturn(1);
    CRTruss* pMainB5 = pAdd("B5", 0, 0);
    CRTruss* pUpper = pAdd("T1", 0, 0);
    CRTruss* pLower = pAdd("t1", 0, 0);
    CRTruss* pAgain = pAdd("T1", 0, 0);
    CRTruss* pHip = pAdd("H2", 0, 1);
    m_pList->vFillTree(m_pDoc);
    using SItems = std::multiset<std::pair<std::string, std::set<const CObject*>>>;
    const std::string strMain = (LPCTSTR)strType(0, 0), strHip = (LPCTSTR)strType(0, 1);
    const SItems expected = {
        {strMain, {pMainB5, pUpper, pLower, pAgain}},
        {"GB5", {pMainB5}},
        {"T1", {pUpper, pLower, pAgain}},
        {"t1", {pUpper, pLower, pAgain}},
        {strHip, {pHipGirder, pHip}},
        {"GB5", {pHipGirder}},
        {"H2", {pHip}},
    };
    EXPECT_EQ(ItemsAndTheirTrusses(*m_pList), expected)
        << "the main truss B5 is no girder, but the house's first B5 is";
}

// After trusses were added one by one no update of the views follows: the
// refill the list makes of its own keeps the groups the user closed closed
// and the list where he scrolled it. An update of the views opens every
// group, as it always does.
TEST_F(TrussList, TheRefillAfterAddsKeepsTheGroupsTheUserClosedAndWhereHeScrolled)
{
    for (int i = 1; i <= 60; ++i)
        pAdd(("T" + std::to_string(i)).c_str(), 0, 0);
    pAdd("H1", 0, 1);
    pAdd("H2", 0, 1);
    m_pList->vFillTree(m_pDoc);
    const std::string strHip = (LPCTSTR)strType(0, 1);
    HTREEITEM hHips = m_pList->m_tree.GetParentItem(hLeaf("H1"));
    m_pList->m_tree.Expand(hHips, TVE_COLLAPSE);
    m_pList->m_tree.SelectSetFirstVisible(hLeaf("T10"));
    ASSERT_EQ(m_pList->m_tree.GetFirstVisibleItem(), hLeaf("T10")) << "the tree is high enough to scroll";

    // A leaf sorted above the one at the top: the rows below it move down.
    auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, 0));
    pTruss->m_strMark = pTruss->m_strDesignName = "A1";
    pTruss->vAdd(m_pDoc);
    AfxPumpPendingMessages();
    const auto bOpen = [&](HTREEITEM h) {
        return (m_pList->m_tree.GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    };
    const HTREEITEM hMains = m_pList->m_tree.GetParentItem(hLeaf("T1"));
    ASSERT_EQ(m_pList->m_tree.GetChildItem(hMains), hLeaf("A1")) << "the refill has run";
    hHips = m_pList->m_tree.GetParentItem(hLeaf("H1"));
    EXPECT_FALSE(bOpen(hHips)) << strHip << " stays closed";
    EXPECT_TRUE(bOpen(hMains));
    EXPECT_EQ(m_pList->m_tree.GetFirstVisibleItem(), hLeaf("T10"));

    m_pList->OnUpdate(nullptr, 0, nullptr);
    EXPECT_TRUE(bOpen(m_pList->m_tree.GetParentItem(hLeaf("H1"))));
}

// An item deleted with the truss it listed is no longer the anchor of a
// Shift+click.
TEST_F(TrussList, ALeafThatGoesWithItsTrussIsNoLongerTheAnchor)
{
    pAdd("T1", 0, 0);
    CRTruss* pGone = pAdd("T2", 0, 0);
    m_pList->vFillTree(m_pDoc);
    m_pList->m_tree.bSelectAdd(hLeaf("T2"), TRUE);
    ASSERT_EQ(m_pList->m_tree.hGetAnchor(), hLeaf("T2"));
    pGone->vRemove(m_pDoc);
    delete pGone;
    ASSERT_EQ(hLeaf("T2"), nullptr);
    EXPECT_EQ(m_pList->m_tree.hGetAnchor(), nullptr);
    m_pDoc->pGetSelection()->RemoveAll();
}

// A refill deletes every item: a Shift+click or Shift+arrow after it starts
// from the new items, not from the anchor a deleted one was.
TEST_F(TrussList, ARefillForgetsTheAnchorOfTheMultipleSelection)
{
    pAdd("T1", 0, 0);
    pAdd("T2", 0, 0);
    m_pList->vFillTree(m_pDoc);
    m_pList->m_tree.bSelectAdd(hLeaf("T2"), TRUE);
    ASSERT_EQ(m_pList->m_tree.hGetAnchor(), hLeaf("T2"));
    m_pList->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(m_pList->m_tree.hGetAnchor(), nullptr);
    EXPECT_EQ(m_pList->m_tree.hGetLastKeyItem(), nullptr);
    // Taking another list's selection starts from no anchor either.
    m_pList->m_tree.bSelectAdd(hLeaf("T1"), TRUE);
    ASSERT_EQ(m_pList->m_tree.hGetAnchor(), hLeaf("T1"));
    m_pList->vCopyTreeSelection(m_pList->m_tree);
    EXPECT_EQ(m_pList->m_tree.hGetAnchor(), nullptr);
    m_pDoc->pGetSelection()->RemoveAll();
}

// The leaves' state image indices pick the state pictures, made for the
// window's DPI at the first size event: eight of them, 13 pixels square at
// 96 DPI; a later size event at the same DPI keeps them.
TEST_F(TrussList, TheTreeShowsTheStatePicturesMadeForItsDpi)
{
    HIMAGELIST hImages = m_pList->m_tree.GetImageList(TVSIL_STATE);
    ASSERT_NE(hImages, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(hImages), 8);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(hImages, &cx, &cy));
    const int nSide = int(::GetDpiForWindow(m_pList->m_hWnd) * 13 / 96);
    EXPECT_EQ(cx, nSide);
    EXPECT_EQ(cy, nSide);
    CRect rc;
    m_pList->GetClientRect(&rc);
    m_pList->SendMessage(WM_SIZE, 0, MAKELPARAM(rc.Width() + 10, rc.Height()));
    EXPECT_EQ(m_pList->m_tree.GetImageList(TVSIL_STATE), hImages);
}

TEST_F(TrussList, LeafChildrenGoAndTheListBoxSelectsTheLastLineForAnIndexPastTheEnd)
{
    CTreeCtrl& tree = m_pList->m_tree;
    tree.DeleteAllItems();
    HTREEITEM hRoot = tree.InsertItem("root", TVI_ROOT);
    HTREEITEM hGroup = tree.InsertItem("group", hRoot);
    tree.InsertItem("leaf", hGroup);
    tree.InsertItem("leaf", hRoot);
    EXPECT_TRUE(nDeleteLeafChildren(tree, hRoot, FALSE));
    EXPECT_EQ(tree.GetChildItem(hRoot), hGroup);
    EXPECT_FALSE(nDeleteLeafChildren(tree, hGroup, FALSE));
    EXPECT_FALSE(nDeleteLeafChildren(tree, nullptr, TRUE));

    CListBoxEx list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_EXTENDEDSEL, CRect(0, 0, 100, 100), m_pList, 4711));
    for (const char* psz : {"a", "b", "c"})
        list.AddString(psz);
    list.vSelectOnly(3);
    EXPECT_EQ(list.GetSel(2), 1);
    EXPECT_EQ(list.m_nAnchor, 2);
    EXPECT_EQ(list.nGetFocusIndex(), 2);
    list.vSelectOnly(0);
    EXPECT_EQ(list.GetSelCount(), 1);
    list.m_nAnchor = 1;
    EXPECT_EQ(list.nGetFocusIndex(), 0) << "an unselected anchor gives the last selected line";
    list.DestroyWindow();
}
// A double-click on a truss leaf opens that truss's design drawing through
// the main window; a double-click beside the leaves opens nothing.
TEST_F(TrussList, ADoubleClickOnATrussLeafOpensItsDrawing)
{
    pAdd("T1", 0, 0);
    m_pList->vFillTree(m_pDoc);
    HTREEITEM hItem = hLeaf("T1");
    ASSERT_NE(hItem, nullptr);
    MSG msg;
    while (PeekMessage(&msg, m_pMain->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        ;
    CRect rcTree;
    m_pList->m_tree.GetClientRect(&rcTree);
    m_pList->m_tree.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(rcTree.left + 2, rcTree.bottom - 2));
    EXPECT_FALSE(PeekMessage(&msg, m_pMain->m_hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE)) << "beside the leaves";
    CRect rc;
    ASSERT_TRUE(m_pList->m_tree.GetItemRect(hItem, &rc, TRUE));
    m_pList->m_tree.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
    ASSERT_TRUE(PeekMessage(&msg, m_pMain->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), 3105u);
}

// A leaf's count is marked when the pieces the list counts differ from the
// plies drawn of a mark; a basic truss, counted by its own quantity, never
// marks it. A group is of one type only when every truss in it is.
TEST_F(TrussList, ALeafsCountDiffersOnlyForPlacedTrussesAndAGroupIsOfOneTypeWhenAllAre)
{
    CRTruss* pFirst = pAdd("T1", 0, 0);
    CRTruss* pSecond = pAdd("T1", 0, 0);
    CObArray aMark;
    aMark.Add(pFirst);
    aMark.Add(pSecond);
    CRTrussTreeData data(aMark);
    m_pDoc->pGetCommon()->vSetInt(155, 1);
    EXPECT_FALSE(data.bCountDiffers(m_pDoc)) << "two drawn, two counted";
    m_pDoc->pGetCommon()->vSetInt(155, 2);
    EXPECT_TRUE(data.bCountDiffers(m_pDoc)) << "the roof built twice counts four";

    CRBasicTruss basic;
    basic.m_strMark = "B1";
    basic.m_nQuantity = 7;
    CObArray aBasic;
    aBasic.Add(&basic);
    CRTrussTreeData basicData(aBasic);
    EXPECT_FALSE(basicData.bCountDiffers(m_pDoc));
    m_pDoc->pGetCommon()->vSetInt(155, 1);

    const short nType = pFirst->nGetTypeIndex(m_pDoc);
    EXPECT_TRUE(data.bAllOfType(nType, m_pDoc));
    CRTruss* pOther = pAdd("T1", 0, 1);
    ASSERT_NE(pOther->nGetTypeIndex(m_pDoc), nType);
    aMark.Add(pOther);
    CRTrussTreeData mixed(aMark);
    EXPECT_FALSE(mixed.bAllOfType(nType, m_pDoc));
    EXPECT_FALSE(CRTrussTreeData(CObArray()).bAllOfType(nType, m_pDoc)) << "an empty group is of no type";
}

// A Shift-click without an anchor selects the clicked line alone; the next
// Shift-click selects everything from there; a plain click starts afresh.
TEST_F(TrussList, AShiftClickWithoutAnAnchorSelectsOneLineAndTheNextExtendsFromIt)
{
    CListBoxEx list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL, CRect(0, 0, 100, 200), m_pList, 4711));
    for (const char* psz : {"a", "b", "c", "d", "e"})
        list.AddString(psz);
    auto vClick = [&](int nItem, UINT nFlags) {
        CRect rc;
        ASSERT_NE(list.GetItemRect(nItem, &rc), LB_ERR);
        // The press is the list's own; the release is the control's.
        list.SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(rc.left + 2, rc.top + 1));
    };
    auto strSelected = [&] {
        std::string s;
        for (int i = 0; i < list.GetCount(); ++i)
            s += list.GetSel(i) > 0 ? char('a' + i) : '.';
        return s;
    };
    ASSERT_EQ(list.m_nAnchor, -1);
    vClick(1, MK_SHIFT);
    EXPECT_EQ(strSelected(), ".b...");
    EXPECT_EQ(list.m_nAnchor, 1);
    vClick(3, MK_SHIFT);
    EXPECT_EQ(strSelected(), ".bcd.");
    vClick(4, 0);
    EXPECT_EQ(strSelected().substr(0, 4), "....") << "a plain click starts afresh";
    EXPECT_EQ(list.m_nAnchor, 4);
    list.DestroyWindow();
}
} // namespace

// The states of many marks at once, as a changed design code shows them: each
// mark's state is its first truss's, a leaf holding trusses of several of the
// marks shows the state of the last of them in the list, case does not count
// and a mark no truss carries changes nothing.
TEST_F(TrussList, TheStatesOfManyMarksReachTheirLeavesAsMarkByMarkTheLastOneWins)
{
    struct SCase
    {
        std::vector<const char*> aMarks;
        UINT nShared, nOwn;
    } aCases[] = {
        {{"b1", "A1"}, 3, 1},
        {{"A1", "b1"}, 2, 1},
        {{"C9", "e1"}, 1, 2},
        {{"e1", "A1", "C9"}, 3, 2},
        {{"B1", "a1", "b1", "E1"}, 3, 2},
    };
    // Leaf D1 holds marks A1 (state 2) and B1 (state 1); leaf E1 holds two
    // trusses of mark E1, the first of state 1, the other of state 0.
    auto vSetTo = [](CRTruss* p, const char* pszName, short nState) {
        p->m_strDesignName = pszName;
        p->m_nDesignState = nState;
    };
    vSetTo(pAdd("A1", 0, 0), "D1", 2);
    vSetTo(pAdd("B1", 0, 0), "D1", 1);
    vSetTo(pAdd("E1", 0, 0), "E1", 1);
    vSetTo(pAdd("e1", 0, 0), "E1", 0);
    auto nStateImage = [&](const char* pszLeaf) {
        return (m_pList->m_tree.GetItemState(hLeaf(pszLeaf), TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12;
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(std::string(c.aMarks.front()) + " first of " + std::to_string(c.aMarks.size()));
        // Every leaf starts from image 1, as if no truss had a design file.
        m_pList->vFillTree(m_pDoc);
        for (const char* pszLeaf : {"D1", "E1"})
            m_pList->m_tree.SetItemState(hLeaf(pszLeaf), INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
        CStringArray aMarks;
        for (const char* psz : c.aMarks)
            aMarks.Add(psz);
        vRefreshDesignStateInLists(m_pDoc, aMarks);
        EXPECT_EQ(nStateImage("D1"), c.nShared);
        EXPECT_EQ(nStateImage("E1"), c.nOwn);
    }
}

TEST_F(TrussList, ARefreshedDesignStateReachesTheRowOfItsMarksDesignNameOnly)
{
    CRTruss* p1 = pAdd("T1", 0, 0);
    CRTruss* p2 = pAdd("T2", 0, 0);
    // Each is designed under the other's mark: the leaves are named by design.
    p1->m_strDesignName = "T2";
    p2->m_strDesignName = "T1";
    m_pList->vFillTree(m_pDoc);
    auto nStateImage = [&](const char* pszLeaf) {
        return (m_pList->m_tree.GetItemState(hLeaf(pszLeaf), TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12;
    };
    const UINT nBefore = nStateImage("T2");
    m_pList->vRefreshTrussState("t2", 2);
    EXPECT_EQ(nStateImage("T1"), 3u) << "mark T2's leaf is design T1; state 2 shows image 3; case does not count";
    EXPECT_EQ(nStateImage("T2"), nBefore) << "the leaf named T2 holds mark T1 and keeps its image";
    // A leaf added since the refill is reached as well.
    auto* p3 = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, 0));
    p3->m_strMark = p3->m_strDesignName = "T3";
    p3->vAdd(m_pDoc);
    m_pList->vRefreshTrussState("T3", 2);
    EXPECT_EQ(nStateImage("T3"), 3u);
    AfxPumpPendingMessages();
}

// Every pass over the leaves sees the job folder as it is when the pass
// starts: a PDF drawing made or removed between two passes shows in the
// next, whichever pass it is; a drawing that is not there costs a fill no
// look.
TEST_F(TrussList, ADrawingMadeOrRemovedBetweenTwoPassesShowsInTheNext)
{
    pAdd("T1", 0, 0);
    pAdd("T2", 0, 0);
    const std::filesystem::path folder = KvToHostPath(m_pDoc->strGetJobFolder());
    std::filesystem::create_directories(folder);
    auto nStateImage = [&](const char* pszLeaf) {
        return (m_pList->m_tree.GetItemState(hLeaf(pszLeaf), TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12;
    };
    {
        kvhostlooks::CHostLookCount looks("T2.pdf");
        m_pList->vFillTree(m_pDoc);
        EXPECT_EQ(looks.nLooks(), 0);
    }
    EXPECT_EQ(nStateImage("T1"), 1u);
    CStringArray aMarks;
    aMarks.Add("T1");
    aMarks.Add("T2");
    const struct
    {
        const char* pszPass;
        std::function<void()> pass;
    } passes[] = {
        {"a refill", [&] { m_pList->vFillTree(m_pDoc); }},
        {"the states shown again", [&] { m_pList->vRefreshStates(); }},
        {"the states of marks", [&] { m_pList->vRefreshTrussStates(aMarks, {0, 0}); }},
        {"the state of a mark", [&] { m_pList->vRefreshTrussState("T1", 0); }},
        {"a design name's state", [&] { m_pList->vUpdateDesignState("T1", 0); }},
    };
    for (const auto& p : passes)
    {
        SCOPED_TRACE(p.pszPass);
        std::ofstream(folder / "T1.pdf", std::ios::binary) << "%PDF";
        p.pass();
        EXPECT_EQ(nStateImage("T1"), 7u) << "made";
        EXPECT_EQ(nStateImage("T2"), 1u);
        std::filesystem::remove(folder / "T1.pdf");
        p.pass();
        EXPECT_EQ(nStateImage("T1"), 1u) << "removed";
    }
}

// After a design code change every listed mark's row shows its truss's state
// again in the project's lists, each mark once however it is spelt.
TEST_F(TrussList, ThePresentStatesOfTheListedMarksReachTheProjectsList)
{
    CRTruss* p1 = pAdd("T1", 0, 0);
    CRTruss* p2 = pAdd("T2", 0, 0);
    CRTruss* p3 = pAdd("T3", 0, 0);
    m_pList->vFillTree(m_pDoc);
    const auto nStateImage = [&](const char* pszLeaf) {
        return (m_pList->m_tree.GetItemState(hLeaf(pszLeaf), TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12;
    };
    const UINT nT3 = nStateImage("T3");
    p1->m_nDesignState = 2;
    p2->m_nDesignState = 1;
    p3->m_nDesignState = 2;
    CStringArray aMarks;
    for (const char* psz : {"T1", "t1", "T2", "T9"})
        aMarks.Add(psz);
    vRefreshDesignStateInLists(m_pDoc, aMarks);
    EXPECT_EQ(nStateImage("T1"), 3u);
    EXPECT_EQ(nStateImage("T2"), 2u);
    EXPECT_EQ(nStateImage("T3"), nT3) << "not listed";
}

// Deleting a truss hands its list entry to the truss that takes its place
// (same type and design file), or drops it, so the list never holds a
// deleted truss for the next click.
TEST_F(TrussList, ADeletedTrussLeavesItsListEntryToItsReplacementOrDropsIt)
{
    for (const bool bTwin : {true, false})
    {
        SCOPED_TRACE(bTwin ? "a twin takes its place" : "no truss takes its place");
        CRTruss* pGone = pAdd("T1", 0, 0);
        CRTruss* pKept = bTwin ? pAdd("T1", 0, 0) : nullptr;
        m_pList->vFillTree(m_pDoc);
        CObArray aDelete;
        aDelete.Add(pGone);
        m_pDoc->vDeleteObjects(aDelete);
        ASSERT_LT(iFindInArray(*m_pDoc->pGetTrussAr(), pGone), 0);
        CRSelAr& sel = *m_pDoc->pGetSelection();
        sel.RemoveAll();
        m_pList->m_tree.SelectItem(hLeaf("T1"));
        AfxPumpPendingMessages();
        ASSERT_EQ(sel.GetSize(), bTwin ? 1 : 0);
        if (bTwin)
            EXPECT_EQ(sel.GetAt(0), pKept);
        sel.RemoveAll();
        m_pDoc->pGetTrussAr()->RemoveAll();
        delete pKept;
    }
}

// The list's context menu is its project's: a list whose project is not the
// active one shows none, even though the active project has a selection.
TEST_F(TrussList, TheContextMenuIsShownOnlyForTheActiveProjectsList)
{
    vUseResourceLibrary();
    m_pList->GetParentFrame()->ActivateFrame();
    // Its one item prints the truss's PDF drawing.
    CRTruss* pTruss = pAdd("T1", 0, 0);
    WriteHostFile(DrivePath("d/jobs/l/T1.pdf"), "%PDF-1.4\n");
    m_pDoc->pGetSelection()->Add(pTruss);
    // The other project's selected truss has a drawing to print as well.
    CKapDoc other;
    other.SetPathName("D:\\jobs\\m\\m.kqp", FALSE);
    WriteHostFile(DrivePath("d/jobs/m/O1.pdf"), "%PDF-1.4\n");
    CRTruss otherTruss;
    otherTruss.m_strMark = otherTruss.m_strDesignName = "O1";
    other.pGetSelection()->Add(&otherTruss);
    for (CKapDoc* pActive : {m_pDoc, &other})
    {
        SCOPED_TRACE(pActive == m_pDoc ? "its own project" : "another project");
        CKvMenuDriver::Reset();
        bool bShown = false;
        CKvMenuDriver::AnswerPopupMenu([&](CMenu*) {
            bShown = true;
            return UINT(0);
        });
        vSetForcedDoc(pActive);
        m_pList->vShowContextMenu(CPoint(20, 20));
        vSetForcedDoc(nullptr);
        EXPECT_EQ(bShown, pActive == m_pDoc);
    }
    CKvMenuDriver::Reset();
    other.pGetSelection()->RemoveAll();
    m_pDoc->pGetSelection()->RemoveAll();
    m_pDoc->pGetTrussAr()->RemoveAll();
    delete pTruss;
}

TEST_F(TrussList, AMarkIsDecreasedOnlyWhenItsNumberIsNotTheFirst)
{
    struct Case
    {
        const char* pszMark;
        bool bDecrease;
    } aCases[] = {
        {"T1", false}, {"A", false}, {"Ta", false}, {"T3", true}, {"B", true},
    };
    m_pList->GetParentFrame()->ActivateFrame();
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszMark);
        CRTruss* pTruss = pAdd(c.pszMark, 0, 0);
        m_pList->vFillTree(m_pDoc);
        m_pList->m_tree.SelectItem(hLeaf(c.pszMark));
        AfxPumpPendingMessages();
        CObArray aTrusses;
        aTrusses.Add(pTruss);
        EXPECT_EQ(bIsCommandAvailable(33049, 4, aTrusses), c.bDecrease);
        EXPECT_TRUE(bIsCommandAvailable(33050, 4, aTrusses)) << "every mark can be increased";
        m_pDoc->pGetSelection()->RemoveAll();
        m_pDoc->pGetTrussAr()->RemoveAll();
        delete pTruss;
    }
}

// A design program that designs in several threads reports no truss on its
// own: when the job looks for what remains, the list shows the states the
// design files hold then.
TEST_F(TrussList, ARunLookingForRemainingDesignsShowsTheStatesOfAMultiThreadedDesign)
{
    struct Case
    {
        const char* pszName;
        const char* pszVersion;
        UINT nImage;
    };
    const Case aCases[] = {
        {"several threads: the list shows the design", "24.148", 3},
        {"one thread: the list waits for the design program's word", "24.147", 2},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc::vDeleteAll(*m_pDoc->pGetTrussAr());
        // The design program's own settings tell its version.
        WriteHostFile(KvToHostPath(strGetZolIniPath(FALSE)),
                      std::string("[Version]\r\nCurrentName=") + c.pszVersion + "\r\n");
        CRTruss* pTruss = pAdd("T1", 0, 0);
        pTruss->m_nDesignState = 1;
        const std::filesystem::path file = KvToHostPath(pTruss->GetDesignFileName(m_pDoc));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "[Dim]\r\nState=0\r\n";
        m_pList->vFillTree(m_pDoc);
        ASSERT_EQ(m_pList->m_tree.GetItemState(hLeaf("T1"), TVIS_STATEIMAGEMASK) >> 12, 2u);
        // The design program has designed it meanwhile.
        std::ofstream(file, std::ios::binary) << "[Dim]\r\nState=1\r\n";
        CRZolAutoNewDesign job(m_pMain, false, true);
        job.m_aJobTrusses.Add(pTruss);
        job.m_bDesignStarted = 1;
        EXPECT_FALSE(job.bStep(m_pDoc, 0)) << "nothing remains to design";
        EXPECT_EQ(m_pList->m_tree.GetItemState(hLeaf("T1"), TVIS_STATEIMAGEMASK) >> 12, c.nImage);
        std::filesystem::remove(file);
    }
}

// A truss added to the project shows in the truss list of its window at
// once, under its type, a new type with an item of its own; a second truss
// of a design already listed adds no leaf. A truss taken out of the project
// leaves the list, so that no item holds a truss that is gone.
TEST_F(TrussList, ATrussAddedToTheProjectShowsInTheListAtOnceAndLeavesItWhenRemoved)
{
    pAdd("T1", 0, 0);
    m_pList->vFillTree(m_pDoc);
    std::vector<CRTruss*> aAdded;
    for (const auto& [pszMark, nVariant] : {std::pair{"H1", 1}, std::pair{"T2", 0}, std::pair{"T2", 0}})
    {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, nVariant));
        pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
        pTruss->vAdd(m_pDoc);
        aAdded.push_back(pTruss);
    }
    EXPECT_EQ(Dump(m_pList->m_hTrusses),
              "Trusses[" + std::string(strType(0, 0)) + "[T1,T2]," + (LPCTSTR)strType(0, 1) + "[H1]]");
    aAdded[0]->vRemove(m_pDoc);
    delete aAdded[0];
    EXPECT_EQ(Dump(m_pList->m_hTrusses), "Trusses[" + std::string(strType(0, 0)) + "[T1,T2]]");
    m_pList->vRefreshStates();
}

TEST_F(TrussList, AssistiveToolsFindTheTreeAmongTheListsChildrenWhereItLies)
{
    // Only what is on the screen lies anywhere.
    m_pList->GetTopLevelParent()->ShowWindow(SW_SHOW);
    CKvTestDriver::PumpMessages();
    long nCount = 0;
    ASSERT_EQ(m_pList->get_accChildCount(&nCount), S_OK);
    EXPECT_GE(nCount, 1);
    CRect rcTree;
    m_pList->m_tree.GetWindowRect(&rcTree);
    ASSERT_FALSE(rcTree.IsRectEmpty());
    VARIANT hit;
    ASSERT_EQ(m_pList->accHitTest(rcTree.CenterPoint().x, rcTree.CenterPoint().y, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_I4);
    ASSERT_GE(hit.lVal, 1) << "the tree is a child, not the form itself";
    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(m_pList->accLocation(&x, &y, &cx, &cy, hit), S_OK);
    EXPECT_EQ(CRect(int(x), int(y), int(x + cx), int(y + cy)), rcTree);
    IDispatch* pChild = nullptr;
    EXPECT_EQ(m_pList->get_accChild(hit, &pChild), S_FALSE);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_NE(m_pList->get_accName(self, &name), E_INVALIDARG);
    SysFreeString(name);
}

// With nothing selected, the menu over the list's first item acts on every
// truss of the project; over any other item with nothing selected there is
// no menu.
TEST_F(TrussList, TheMenuOverTheFirstItemWithNothingSelectedTakesEveryTruss)
{
    vUseResourceLibrary();
    m_pList->GetParentFrame()->ActivateFrame();
    CRTruss* p1 = pAdd("T1", 0, 0);
    CRTruss* p2 = pAdd("T2", 0, 0);
    // The menu's one item prints the trusses' PDF drawings.
    for (const char* pszFile : {"d/jobs/l/T1.pdf", "d/jobs/l/T2.pdf"})
        WriteHostFile(DrivePath(pszFile), "%PDF-1.4\n");
    m_pList->vFillTree(m_pDoc);
    const struct
    {
        const char* pszName;
        bool bFirstItem;
    } aCases[] = {{"the first item", true}, {"a leaf", false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->pGetSelection()->RemoveAll();
        CKvMenuDriver::Reset();
        bool bShown = false;
        CKvMenuDriver::AnswerPopupMenu([&](CMenu*) {
            bShown = true;
            return UINT(0);
        });
        HTREEITEM hItem = c.bFirstItem ? m_pList->m_tree.GetRootItem() : hLeaf("T2");
        ASSERT_NE(hItem, nullptr);
        vResetTreeSelection(m_pList->m_tree, FALSE);
        m_pList->m_tree.bSelectAdd(hItem, TRUE);
        m_pDoc->pGetSelection()->RemoveAll();
        ASSERT_EQ(m_pList->m_tree.hGetFirstSel(), hItem);
        vSetForcedDoc(m_pDoc);
        m_pList->vShowContextMenu(CPoint(20, 20));
        vSetForcedDoc(nullptr);
        EXPECT_EQ(bShown, c.bFirstItem);
        const CRSelAr& sel = *m_pDoc->pGetSelection();
        EXPECT_EQ(sel.GetSize(), c.bFirstItem ? 2 : 0);
        if (c.bFirstItem)
        {
            EXPECT_GE(iFindInArray(sel, p1), 0);
            EXPECT_GE(iFindInArray(sel, p2), 0);
        }
    }
    CKvMenuDriver::Reset();
    m_pDoc->pGetSelection()->RemoveAll();
}

// Renaming a designed mark onto one whose design file lies in the job
// folder asks first; Cancel leaves every truss its mark and both files.
TEST_F(TrussList, CancelOnTheQuestionAboutAnExistingDesignFileLeavesTheMarks)
{
    vUseResourceLibrary();
    CRTruss* pTruss = pAdd("T1", 0, 0);
    CRTruss* pSame = pAdd("T1", 0, 0);
    pTruss->m_nDesignState = pSame->m_nDesignState = 1;
    const std::filesystem::path own = KvToHostPath(pTruss->GetDesignFilePath(m_pDoc));
    // The job folder, where the truss's own file lies.
    const std::filesystem::path existing = own.parent_path() / "T9.zqp";
    std::filesystem::create_directories(own.parent_path());
    std::ofstream(own, std::ios::binary) << "[Dim]\r\nState=1\r\n";
    std::ofstream(existing, std::ios::binary) << "[Dim]\r\nState=1\r\n";
    CKvTestDriver::AnswerMessageBox("There are existing files for trussmark: T9.", IDCANCEL);
    m_pList->vRenameMark(m_pDoc, pTruss, "T9");
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(pTruss->m_strMark, "T1");
    EXPECT_EQ(pSame->m_strMark, "T1");
    EXPECT_TRUE(std::filesystem::exists(own));
    EXPECT_TRUE(std::filesystem::exists(existing)) << "Cancel removes nothing";
    std::filesystem::remove(own);
    std::filesystem::remove(existing);
}

// The quantity of a design name counted over the layers the window shows
// leaves out the trusses of a hidden layer, unless the window shows all
// layers or every layer is asked for.
TEST_F(TrussList, TheQuantityOfTheShownLayersLeavesOutAHiddenLayersTrusses)
{
    m_pList->GetParentFrame()->ActivateFrame();
    auto* pFrame = dynamic_cast<CKapChildFrame*>(m_pList->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    ASSERT_EQ(pGetActiveKapFrame(), pFrame);
    CRTruss* pShown = pAdd("T1", 0, 0);
    CRTruss* pHidden = pAdd("T1", 0, 0);
    pFrame->m_nCurLayer = 0;
    pShown->vSetLayer(0);
    pHidden->vSetLayer(1);
    m_pDoc->pGetLayers()->vSetCurrentOnly(true);
    CRTrussAr aTrusses;
    aTrusses.Add(pShown);
    aTrusses.Add(pHidden);
    CRMarkQuantities quantities(aTrusses);
    quantities.vDistribute(4);
    const struct
    {
        const char* pszName;
        short nAllLayers;
        bool bShownOnly;
        int nCount;
    } aCases[] = {{"the shown layers", 0, true, 2}, {"the window shows all layers", 1, true, 4}, {"every layer", 0, false, 4}};
    vSetForcedDoc(m_pDoc);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pFrame->vSetShowFlag(26, c.nAllLayers);
        EXPECT_EQ(quantities.nGetCountFor(pShown, false, c.bShownOnly), c.nCount);
    }
    vSetForcedDoc(nullptr);
    aTrusses.RemoveAll();
}
