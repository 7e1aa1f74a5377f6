// Adding objects to the document, deleting them, moving them to the
// background layers and asking where they stand in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "app/tests/TypedProbeClass.h"
#include "app/KapDocObjects.h"
#include "commands/RCommand.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "drawing/RGroupObject.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLayers.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"

namespace kv_kapdocobjectstest
{
std::vector<std::string> g_aDeleted;

struct STrussSpec
{
    const char* pszDesign;
    int nFamily, nVariant;
};

// Trusses of those design names and member types, in the document's truss
// list in that order.
std::vector<CRTruss*> aTrussesOf(CKapDoc& doc, std::initializer_list<STrussSpec> specs)
{
    std::vector<CRTruss*> aTrusses;
    for (const STrussSpec& s : specs)
    {
        auto* pTruss = new CRTruss;
        pTruss->m_strDesignName = s.pszDesign;
        pTruss->m_Type.m_nFamily = (short)s.nFamily;
        pTruss->m_Type.m_nVariant = (short)s.nVariant;
        doc.pGetTrussAr()->Add(pTruss);
        aTrusses.push_back(pTruss);
    }
    return aTrusses;
}


class CItem : public CRObject
{
public:
    explicit CItem(std::string strName, WORD nType = 0, bool bDrawing = false)
        : m_strName(std::move(strName)), m_type(nType), m_bTyped(nType != 0), m_bDrawing(bDrawing)
    {
    }
    ~CItem() override { g_aDeleted.push_back(m_strName); }
    CRuntimeClass* GetRuntimeClass() const override
    {
        return m_bTyped ? const_cast<CRuntimeClass*>(&m_type.m_class) : CRObject::GetRuntimeClass();
    }
    bool bIsFree() override { return m_bFree; }
    int bIsDrawingObject() override { return m_bDrawing ? 1 : 0; }
    // A background object files itself into the background list.
    void vInsert(CKapDoc* pDoc) override
    {
        ++m_nInserts;
        if (pDoc->pGetLayers()->bIsBackgroundLayer(nGetLayer()))
            pDoc->vAddBackgroundObject(this);
    }
    void vDelete(CKapDoc* pDoc) override
    {
        m_pDocAtDelete = pDoc;
        g_bListedWhileDeleted = pDoc->bIsInDeleteList(this);
        CRObject::vDelete(pDoc);
    }
    int nGetLayer() override { return m_nLayer; }
    void vSetLayer(int nLayer) override { m_nLayer = nLayer; }

    static inline bool g_bListedWhileDeleted = false;
    std::string m_strName;
    CTypedProbeClass m_type;
    bool m_bTyped;
    bool m_bDrawing;
    bool m_bFree = true;
    int m_nInserts = 0;
    CKapDoc* m_pDocAtDelete = nullptr;
};

class CRefusingCommand : public CRCommand
{
public:
    bool bAllowObject(CRObject* pObject) override { return pObject != m_pRefused; }
    CRObject* m_pRefused = nullptr;
};

std::vector<std::string> aNames(const CObArray& a)
{
    std::vector<std::string> result;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        result.push_back(a[i] == nullptr ? "null" : static_cast<CItem*>(a[i])->m_strName);
    return result;
}

std::vector<std::string> aNames(const CRDrawingObList& list)
{
    CObArray a;
    CKapDoc::vCollectList(a, list);
    return aNames(a);
}

struct ObjectsTest : public ::testing::Test
{
    ObjectsTest() { g_aDeleted.clear(); }
    ~ObjectsTest() override
    {
        for (CRDrawingObList* pList : {doc.pGetDrawingList(0), doc.pGetDrawingList(1), doc.pGetBackgroundList()})
            pList->RemoveAll();
        for (CObArray* pArray : std::initializer_list<CObArray*> {
                 doc.pGetBackgroundMLineAr(), doc.pGetLoadAreaAr2(), doc.pGetLoadAreaAr3(), doc.pGetTextAr(),
                 doc.pGetRichTextAr(), doc.pGetMLineAr(), doc.pGetDeckingBoundaryAr(), doc.pGetDeckingComponentAr(),
                 doc.pGetJoistSOPAr(), doc.pGetTrussAr()})
            pArray->RemoveAll();
        doc.pGetSelection()->RemoveAll();
        CKapDoc::vDeleteAll(m_aKept);
    }
    CItem* pItem(const char* pszName, WORD nType = 0, bool bDrawing = false)
    {
        auto* p = new CItem(pszName, nType, bDrawing);
        m_aKept.Add(p);
        return p;
    }
    // Deleted objects must not be deleted again by the fixture.
    void vForget(const CObArray& aGone)
    {
        for (INT_PTR i = 0; i < aGone.GetSize(); ++i)
            if (int n = iFindInArray(m_aKept, aGone[i]); n >= 0)
                m_aKept.RemoveAt(n);
    }
    CKapDoc doc;
    CObArray m_aKept;
};

TEST_F(ObjectsTest, BackgroundObjectsDimensionLinesAndLoadAreasAreAppended)
{
    CItem* pFirst = pItem("first");
    CItem* pSecond = pItem("second");
    doc.vAddBackgroundObject(pFirst);
    doc.vAddBackgroundObject(pSecond);
    doc.vAddBackgroundDimensionLine(pItem("dim"));
    doc.vAddLoadArea(pItem("area"));
    EXPECT_EQ(aNames(*doc.pGetBackgroundList()), (std::vector<std::string> {"first", "second"}));
    EXPECT_EQ(aNames(*doc.pGetBackgroundMLineAr()), (std::vector<std::string> {"dim"}));
    EXPECT_EQ(aNames(*doc.pGetLoadAreaAr2()), (std::vector<std::string> {"area"}));
    EXPECT_EQ(doc.pGetLoadAreaAr3()->GetSize(), 0);
}

TEST_F(ObjectsTest, BackgroundGroupsLeaveTheListOrTheDimensionLines)
{
    CItem* pInList = pItem("in list");
    CItem* pInLines = pItem("in lines");
    CItem* pNowhere = pItem("nowhere");
    doc.vAddBackgroundObject(pInList);
    doc.vAddBackgroundDimensionLine(pInLines);
    EXPECT_TRUE(doc.bRemoveBackgroundGroup(pInList));
    EXPECT_TRUE(doc.bRemoveBackgroundGroup(pInLines));
    EXPECT_FALSE(doc.bRemoveBackgroundGroup(pNowhere));
    EXPECT_FALSE(doc.bRemoveBackgroundGroup(pInList));
    EXPECT_TRUE(doc.pGetBackgroundList()->IsEmpty());
    EXPECT_EQ(doc.pGetBackgroundMLineAr()->GetSize(), 0);
}

TEST_F(ObjectsTest, DeletionTakesOnlyFreeUnsuppressedObjectsTheCommandAllows)
{
    CWinApp app("ObjectsTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    auto* pCommand = new CRefusingCommand;
    frame.m_pCommand = pCommand;

    CItem* pFree = pItem("free");
    CItem* pOwned = pItem("owned");
    pOwned->m_bFree = false;
    CItem* pSuppressed = pItem("suppressed");
    pSuppressed->m_bDrawSuppressed = 1;
    CItem* pRefused = pItem("refused");
    pCommand->m_pRefused = pRefused;
    CItem* pSelected = pItem("selected");
    doc.pGetSelection()->Add(pSelected);

    CObArray aDelete;
    for (CObject* p : std::initializer_list<CObject*> {pFree, pOwned, nullptr, pSuppressed, pRefused, pSelected})
        aDelete.Add(p);
    CObArray aGone;
    aGone.Add(pFree);
    aGone.Add(pSelected);
    vForget(aGone);

    doc.vDeleteObjects(aDelete);

    EXPECT_EQ(g_aDeleted, (std::vector<std::string> {"free", "selected"}));
    EXPECT_TRUE(CItem::g_bListedWhileDeleted);
    EXPECT_EQ(doc.pGetSelection()->GetSize(), 0);
    EXPECT_EQ(pOwned->m_bDrawSuppressed, 0);
    EXPECT_EQ(pRefused->m_bDrawSuppressed, 0);
    EXPECT_EQ(pSuppressed->m_bDrawSuppressed, 1);
    EXPECT_FALSE(doc.bIsInDeleteList(pOwned));
    app.m_pMainWnd = nullptr;
}

// An object that takes others with it deletes them while the outer
// deletion runs (as an infill section its members): the outer deletion
// still reaches every object after it, and nothing throws.
class CNester : public CItem
{
public:
    using CItem::CItem;
    void vDelete(CKapDoc* pDoc) override
    {
        pDoc->vDeleteObjects(m_aTaken);
        CItem::vDelete(pDoc);
    }
    CObArray m_aTaken;
};

TEST_F(ObjectsTest, AnObjectThatDeletesOthersLeavesTheOuterDeletionWhole)
{
    CItem* pBefore = pItem("before");
    auto* pNester = new CNester("nester");
    m_aKept.Add(pNester);
    pNester->m_aTaken.Add(pItem("taken 1"));
    pNester->m_aTaken.Add(pItem("taken 2"));
    CItem* pAfter = pItem("after");
    CItem* pLast = pItem("last");
    CObArray aDelete;
    for (CObject* p : std::initializer_list<CObject*> {pBefore, pNester, pAfter, pLast})
        aDelete.Add(p);
    vForget(aDelete);
    vForget(pNester->m_aTaken);

    EXPECT_NO_THROW(doc.vDeleteObjects(aDelete));

    EXPECT_EQ(g_aDeleted, (std::vector<std::string> {"before", "taken 1", "taken 2", "nester", "after", "last"}));
    EXPECT_FALSE(doc.bIsInDeleteList(pLast));
}

TEST_F(ObjectsTest, ADeletedTrussIsReplacedByASurvivorOfItsTypeAndDesignFile)
{
    const std::vector<CRTruss*> aTrusses =
        aTrussesOf(doc, {{"A1", 0, 0}, {"a1", 0, 0}, {"A1", 0, 1}, {"B2", 0, 0}, {"A1", 0, 0}});
    CRTrussAr aDeleted, aReplacements;
    aDeleted.Add(aTrusses[0]);
    aDeleted.Add(aTrusses[2]);
    aDeleted.Add(aTrusses[3]);
    doc.vFindReplacementTrusses(aDeleted, aReplacements);
    ASSERT_EQ(aReplacements.GetSize(), 3);
    // The same file under a name in other case counts; another variant or
    // another file does not.
    EXPECT_EQ(aReplacements.GetAt(0), aTrusses[1]);
    EXPECT_EQ(aReplacements.GetAt(1), nullptr);
    EXPECT_EQ(aReplacements.GetAt(2), nullptr);
    doc.pGetTrussAr()->RemoveAll();
    for (CRTruss* p : aTrusses)
        delete p;
}

TEST_F(ObjectsTest, EachDeletedTrussTakesTheFirstOtherSurvivorOfItsTypeAndFile)
{
    // In list order: 0 A1, 1 a1, 2 A1 of another variant, 3 B2, 4 A1, 5 b2,
    // 6 A1 of another family.
    const std::vector<CRTruss*> aTrusses = aTrussesOf(
        doc, {{"A1", 0, 0}, {"a1", 0, 0}, {"A1", 0, 1}, {"B2", 0, 0}, {"A1", 0, 0}, {"b2", 0, 0}, {"A1", 1, 0}});
    // -1 stands for an empty entry of the deleted list and for no replacement.
    const struct
    {
        const char* pszName;
        std::vector<int> aDeleted, aExpected;
    } aCases[] = {
        {"the first of the list wins over a later one", {4}, {0}},
        {"two of one file replace each other, never themselves", {0, 1}, {1, 0}},
        {"three of one file: the first other one each", {4, 0, 1}, {0, 1, 0}},
        {"a truss asked for twice gets the same answer", {0, 0}, {1, 1}},
        {"the only one of its variant or family has none", {2, 6}, {-1, -1}},
        {"files of other case and of other marks side by side", {5, 3, 1}, {3, 5, 0}},
        {"an empty entry has none and moves nothing", {-1, 3}, {-1, 5}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTrussAr aDeleted, aReplacements;
        // What the list held before stays in front of the answers.
        aReplacements.Add(aTrusses[6]);
        for (int i : c.aDeleted)
            aDeleted.Add(i < 0 ? nullptr : aTrusses[i]);
        doc.vFindReplacementTrusses(aDeleted, aReplacements);
        ASSERT_EQ(aReplacements.GetSize(), INT_PTR(c.aExpected.size() + 1));
        EXPECT_EQ(aReplacements.GetAt(0), aTrusses[6]);
        for (size_t i = 0; i < c.aExpected.size(); ++i)
            EXPECT_EQ(aReplacements.GetAt(INT_PTR(i + 1)), c.aExpected[i] < 0 ? nullptr : aTrusses[c.aExpected[i]])
                << "entry " << i;
    }
    doc.pGetTrussAr()->RemoveAll();
    for (CRTruss* p : aTrusses)
        delete p;
}

// Asks for the replacements of every truss of the house while the
// deletion it is part of runs, as the deletion asks for those it deletes.
class CReplacementProbe : public CItem
{
public:
    using CItem::CItem;
    void vDelete(CKapDoc* pDoc) override
    {
        CRTrussAr aAll;
        for (INT_PTR i = 0; i < pDoc->pGetTrussAr()->GetSize(); ++i)
            aAll.Add(pDoc->pGetTrussAr()->pGetTruss(i));
        CRTrussAr aFound;
        pDoc->vFindReplacementTrusses(aAll, aFound);
        g_aFound.assign(aFound.GetData(), aFound.GetData() + aFound.GetSize());
        g_aExpected.clear();
        // The plain road: the first truss of the list, outside the deletion,
        // of the same member type and design file in any case.
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        {
            CRTruss* pDeleted = aAll.pGetTruss(i);
            CRTruss* pFirst = nullptr;
            for (INT_PTR j = 0; j < pDoc->pGetTrussAr()->GetSize() && pFirst == nullptr; ++j)
            {
                CRTruss* pOther = pDoc->pGetTrussAr()->pGetTruss(j);
                if (pOther != pDeleted && !pDoc->bIsInDeleteList(pOther) &&
                    pOther->m_Type.m_nFamily == pDeleted->m_Type.m_nFamily &&
                    pOther->m_Type.m_nVariant == pDeleted->m_Type.m_nVariant &&
                    pOther->GetDesignFileName(pDoc).CompareNoCase(pDeleted->GetDesignFileName(pDoc)) == 0)
                    pFirst = pOther;
            }
            g_aExpected.push_back(pFirst);
        }
        CItem::vDelete(pDoc);
    }
    // The probe is gone when the deletion ends; its answers stay.
    static inline std::vector<const CObject*> g_aFound, g_aExpected;
};

TEST_F(ObjectsTest, WhileADeletionRunsEachTrussIsReplacedAsALookAtEverySurvivorFinds)
{
    // 0 A1, 1 a1, 2 A1 of another variant, 3 B2, 4 A1, 5 b2, 6 A1 of another
    // family, 7 C3 of that family, 8 A1 of the variant of 2.
    const std::initializer_list<STrussSpec> specs = {{"A1", 0, 0}, {"a1", 0, 0}, {"A1", 0, 1},
                                                     {"B2", 0, 0}, {"A1", 0, 0}, {"b2", 0, 0},
                                                     {"A1", 1, 0}, {"C3", 1, 0}, {"A1", 0, 1}};
    const struct
    {
        const char* pszName;
        std::vector<int> aDeleting;
    } aCases[] = {
        {"none", {}},
        {"the first", {0}},
        {"the last", {8}},
        {"every other", {0, 2, 4, 6}},
        {"every one", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"one whose kind has one survivor", {2}},
        {"every one of a kind", {2, 6, 7}},
        {"every one of a file", {3, 5}},
        {"all but the last of a kind and file", {0, 1}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const std::vector<CRTruss*> aTrusses = aTrussesOf(doc, specs);
        auto* pProbe = new CReplacementProbe("probe");
        CObArray aDelete;
        aDelete.Add(pProbe);
        for (int i : c.aDeleting)
            aDelete.Add(aTrusses[i]);
        CReplacementProbe::g_aFound.clear();
        doc.vDeleteObjects(aDelete);
        ASSERT_EQ(CReplacementProbe::g_aFound.size(), aTrusses.size());
        EXPECT_EQ(CReplacementProbe::g_aFound, CReplacementProbe::g_aExpected);
        EXPECT_EQ(doc.pGetTrussAr()->GetSize(), INT_PTR(aTrusses.size() - c.aDeleting.size()));
        for (INT_PTR i = 0; i < doc.pGetTrussAr()->GetSize(); ++i)
            delete doc.pGetTrussAr()->pGetTruss(i);
        doc.pGetTrussAr()->RemoveAll();
    }
}

TEST_F(ObjectsTest, CollectingADrawingListFiltersModuleLinesAnd3DObjects)
{
    CRDrawingObList list;
    list.AddTail(pItem("line"));
    list.AddTail(pItem("module", 15));
    list.AddTail(pItem("solid", 88));
    const std::tuple<bool, bool, std::vector<std::string>> aCases[] = {
        {false, false, {"line"}},
        {true, false, {"line", "module"}},
        {false, true, {"line", "solid"}},
        {true, true, {"line", "module", "solid"}},
    };
    for (const auto& [bModules, b3D, expected] : aCases)
    {
        CObArray aTarget;
        aTarget.Add(pItem("kept"));
        CKapDoc::vCollectDrawingList(aTarget, list, bModules, b3D);
        std::vector<std::string> aWith {"kept"};
        aWith.insert(aWith.end(), expected.begin(), expected.end());
        EXPECT_EQ(aNames(aTarget), aWith);
    }
}

TEST_F(ObjectsTest, DeleteAllDeletesFromTheLastToTheFirst)
{
    CObArray a;
    a.Add(new CItem("first"));
    a.Add(nullptr);
    a.Add(new CItem("last"));
    CKapDoc::vDeleteAll(a);
    EXPECT_EQ(g_aDeleted, (std::vector<std::string> {"last", "first"}));
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(AddUniqueStringTest, EmptyAndRepeatedTextsAreLeftOut)
{
    CStringArray a;
    for (const char* psz : {"Roof", "", "Roof", "roof", "Wall"})
        vAddUniqueString(a, psz);
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_STREQ(a[0], "Roof");
    EXPECT_STREQ(a[1], "roof");
    EXPECT_STREQ(a[2], "Wall");
}

TEST_F(ObjectsTest, MovingToTheBackgroundUsesBackgroundLayersOfTheSameName)
{
    CRLayers* pLayers = doc.pGetLayers();
    const int nWalls = pLayers->nAddLayer("Walls", false);
    CItem* pTop = pItem("top", 0, true);
    CItem* pBottom = pItem("bottom", 0, true);
    CItem* pText = pItem("text", 8);
    CItem* pDim = pItem("dim", 5);
    for (CItem* p : {pTop, pBottom, pText, pDim})
        p->vSetLayer(nWalls);
    pDim->vSetLayer(0);
    doc.pGetDrawingList(1)->AddTail(pTop);
    doc.pGetDrawingList(0)->AddTail(pBottom);
    doc.pGetTextAr()->Add(pText);
    doc.pGetMLineAr()->Add(pDim);
    doc.pGetSelection()->Add(pTop);

    CObArray aMove;
    for (CItem* p : {pTop, pBottom, pText, pDim})
        aMove.Add(p);
    doc.vMoveToBackground(aMove);

    const int nBackgroundWalls = pLayers->nFindLayer("Walls", 1);
    const int nBackgroundStandard = pLayers->nFindLayer("Standard", 1);
    ASSERT_GE(nBackgroundWalls, 0);
    ASSERT_GE(nBackgroundStandard, 0);
    EXPECT_NE(nBackgroundWalls, nWalls);
    for (CItem* p : {pTop, pBottom, pText})
        EXPECT_EQ(p->nGetLayer(), nBackgroundWalls) << p->m_strName;
    EXPECT_EQ(pDim->nGetLayer(), nBackgroundStandard);
    EXPECT_EQ(aNames(*doc.pGetBackgroundList()), (std::vector<std::string> {"top", "bottom", "text", "dim"}));
    EXPECT_TRUE(doc.pGetDrawingList(0)->IsEmpty());
    EXPECT_TRUE(doc.pGetDrawingList(1)->IsEmpty());
    EXPECT_EQ(doc.pGetTextAr()->GetSize(), 0);
    EXPECT_EQ(doc.pGetMLineAr()->GetSize(), 0);
    EXPECT_EQ(doc.pGetSelection()->GetSize(), 0);
    EXPECT_TRUE(doc.IsModified());
}

// A group goes to the background as its members do: each member to the
// background layer named like its own, the group into the background list.
TEST_F(ObjectsTest, MovingAGroupToTheBackgroundMovesEachMemberToItsLayersBackgroundTwin)
{
    CRLayers* pLayers = doc.pGetLayers();
    const int nWalls = pLayers->nAddLayer("Walls", false);
    const int nRoof = pLayers->nAddLayer("Roof", false);
    auto* pGroup = new CRGroupObject;
    m_aKept.Add(pGroup);
    auto* pOnWalls = new CItem("on walls", 0, true);
    auto* pOnRoof = new CItem("on roof", 0, true);
    pOnWalls->vSetLayer(nWalls);
    pOnRoof->vSetLayer(nRoof);
    pGroup->vAddMember(pOnWalls, false);
    pGroup->vAddMember(pOnRoof, false);
    doc.pGetDrawingList(1)->AddTail(pGroup);

    CObArray aMove;
    aMove.Add(pGroup);
    doc.vMoveToBackground(aMove);

    const int nBackgroundWalls = pLayers->nFindLayer("Walls", 1);
    const int nBackgroundRoof = pLayers->nFindLayer("Roof", 1);
    ASSERT_GE(nBackgroundWalls, 0);
    ASSERT_GE(nBackgroundRoof, 0);
    EXPECT_EQ(pOnWalls->nGetLayer(), nBackgroundWalls);
    EXPECT_EQ(pOnRoof->nGetLayer(), nBackgroundRoof);
    EXPECT_TRUE(doc.pGetDrawingList(1)->IsEmpty());
    EXPECT_NE(doc.pGetBackgroundList()->Find(pGroup), nullptr) << "the group is a background object";
}

TEST_F(ObjectsTest, MovingBackToANormalLayerNotesEachOldLayerOnce)
{
    CRLayers layers;
    const int nBackground = layers.nAddLayer("Plan", true);
    CItem* pFirst = pItem("first");
    CItem* pSecond = pItem("second");
    pFirst->vSetLayer(nBackground);
    pSecond->vSetLayer(nBackground);
    CUIntArray aOld;
    doc.vMoveToNormalLayer(pFirst, layers, aOld);
    doc.vMoveToNormalLayer(pSecond, layers, aOld);
    ASSERT_EQ(aOld.GetSize(), 1);
    EXPECT_EQ((int)aOld[0], nBackground);
    const int nNormal = layers.nFindLayer("Plan", 0);
    ASSERT_GE(nNormal, 0);
    EXPECT_EQ(pFirst->nGetLayer(), nNormal);
    EXPECT_EQ(pSecond->nGetLayer(), nNormal);
}

TEST_F(ObjectsTest, FirstAndLastInOrder)
{
    CItem* pArea3 = pItem("area 3", 86);
    CItem* pArea2 = pItem("area 2", 86);
    doc.pGetLoadAreaAr3()->Add(pArea3);
    doc.pGetLoadAreaAr2()->Add(pItem("area 2 first", 86));
    doc.pGetLoadAreaAr2()->Add(pArea2);
    CItem* pBoundary = pItem("boundary", 92);
    doc.pGetDeckingBoundaryAr()->Add(pBoundary);
    CItem* pComponent = pItem("component", 94);
    doc.pGetDeckingComponentAr()->Add(pComponent);
    doc.pGetDeckingComponentAr()->Add(pItem("component last", 94));
    CItem* pBottom = pItem("bottom", 0, true);
    CItem* pTop = pItem("top", 0, true);
    doc.pGetDrawingList(0)->AddTail(pBottom);
    doc.pGetDrawingList(0)->AddTail(pItem("middle", 0, true));
    doc.pGetDrawingList(1)->AddTail(pTop);
    CItem* pOther = pItem("other");

    struct Case
    {
        CRObject* pObject;
        bool bFirst, bLast;
    };
    const Case aCases[] = {
        {pArea3, true, false},  {pArea2, false, true},    {pBoundary, false, true}, {pComponent, false, false},
        {pBottom, true, false}, {pTop, false, true},      {pOther, false, false},   {nullptr, false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pObject != nullptr ? static_cast<CItem*>(c.pObject)->m_strName : "null");
        EXPECT_EQ(doc.bIsFirstInOrder(c.pObject), c.bFirst);
        EXPECT_EQ(doc.bIsLastInOrder(c.pObject), c.bLast);
    }
}

TEST_F(ObjectsTest, TrussesAreFirstOrLastInTheArrayOrInTheirRow)
{
    std::vector<CRTruss*> aTrusses;
    auto pAdd = [&](const char* pszMark, int nFamily, CGPoint ptFrom, CGPoint ptTo) {
        auto* p = new CRTruss;
        p->m_strMark = pszMark;
        p->m_Type.m_nFamily = (short)nFamily;
        p->m_Pnt[0] = ptFrom;
        p->m_Pnt[1] = ptTo;
        doc.pGetTrussAr()->Add(p);
        aTrusses.push_back(p);
        return p;
    };
    CRTruss* pColumn = pAdd("C1", 1, CGPoint(0, 9000, 0), CGPoint(100, 9000, 0));
    // A row is the trusses whose lines cross: A and C cross, B lies apart
    // whatever its mark.
    CRTruss* pA = pAdd("T1", 0, CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    CRTruss* pB = pAdd("T1", 0, CGPoint(0, 3000, 0), CGPoint(6000, 3000, 0));
    CRTruss* pC = pAdd("T2", 0, CGPoint(3000, -1000, 0), CGPoint(3000, 1000, 0));
    CRTruss* pBeam = pAdd("B1", 2, CGPoint(0, 12000, 0), CGPoint(100, 12000, 0));
    CRTruss outside;
    struct Case
    {
        CRTruss* pTruss;
        bool bFirst, bLast;
    };
    for (const Case& c : {Case {pColumn, true, false}, Case {pBeam, false, true}, Case {pA, true, false},
                          Case {pC, false, true}, Case {pB, true, true}, Case {&outside, false, false}})
    {
        EXPECT_EQ(doc.bIsFirstInOrder(c.pTruss), c.bFirst) << c.pTruss->m_strMark;
        EXPECT_EQ(doc.bIsLastInOrder(c.pTruss), c.bLast) << c.pTruss->m_strMark;
    }
    doc.pGetTrussAr()->RemoveAll();
    for (CRTruss* p : aTrusses)
        delete p;
}
} // namespace kv_kapdocobjectstest
