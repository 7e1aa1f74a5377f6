// Wall macros building their walls: the four shapes with their links and
// outlines, short segments, the dimension checks, undoing a build, the old
// bay order of project files and the floor area of a rectangle.
#include "core/tests/DocArchiveSupport.h"
#include "trussdata/tests/DesignFileTestSupport.h"

#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/tests/ExpectAfxThrow.h"
#include "project/RCommon.h"
#include "roof/RWallMacroBas.h"
#include "trussedit/RTrussMacroBas.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
class WallMacroTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        auto* pType = new CRWallType;
        pType->m_strName = "Outer";
        CArray<double, double> aLayers;
        aLayers.Add(20.0);
        aLayers.Add(100.0);
        pType->vSetGeometry(300.0, aLayers, CRWallType::KIND_OUTER);
        m_doc.pGetWallTypeAr()->Add(pType);
        m_doc.vSetCurrentWallType(pType);
        for (int i = 0; i < 4; ++i)
            m_doc.pGetWallMacroValues(i)->RemoveAll();
    }
    void TearDown() override
    {
        CRObAr& aWalls = *m_doc.pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
        DesignFileTest::TearDown();
    }
    template <class T> std::unique_ptr<T> Make(std::vector<double> aValues = {})
    {
        auto p = std::make_unique<T>(&m_doc);
        if (aValues.empty())
            p->vSetDefaultParams(&m_doc);
        else
        {
            CRPrimitiveTypeAr<double>* pList = m_doc.pGetWallMacroValues(p->nGetMacroNumber());
            pList->RemoveAll();
            for (double d : aValues)
                pList->Add(d);
        }
        auto q = std::make_unique<T>(&m_doc);
        q->m_nRefSide = 3;
        q->m_dWallHeight = 2400.0;
        return q;
    }
    static std::vector<std::pair<double, double>> Corners(const CRWallAr& aWalls)
    {
        std::vector<std::pair<double, double>> a;
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        {
            const auto* w = static_cast<const CRWall*>(aWalls.GetAt(i));
            a.emplace_back(std::round(w->PntStart.x), std::round(w->PntStart.y));
        }
        return a;
    }
};

using Corner = std::pair<double, double>;

TEST_F(WallMacroTest, EachShapeMakesItsWallsLinkedInAChain)
{
    struct Case
    {
        const char* pszName;
        std::unique_ptr<CRWallMacroBas> pMacro;
        std::vector<Corner> aStarts;
        bool bClosed;
    };
    std::vector<Case> aCases;
    aCases.push_back({"rectangle", Make<CRWallMacro1>(), {{0, 0}, {16000, 0}, {16000, 8000}, {0, 8000}}, true});
    aCases.push_back({"L", Make<CRWallMacro2>(),
                      {{0, 0}, {16000, 0}, {16000, 16000}, {8000, 16000}, {8000, 8000}, {0, 8000}}, true});
    // The bay from x 5000 to 11000 reaches y 12000.
    aCases.push_back({"bay", Make<CRWallMacro3>(),
                      {{0, 0}, {16000, 0}, {16000, 8000}, {11000, 8000}, {11000, 12000}, {5000, 12000}, {5000, 8000}, {0, 8000}},
                      true});
    aCases.push_back({"open U", Make<CRWallMacro4>(), {{0, 0}, {0, -8000}, {8000, -8000}}, false});
    for (Case& c : aCases)
    {
        c.pMacro->vCreate(CGPoint(0, 0, 0));
        const CRWallAr& aWalls = c.pMacro->GetWalls();
        EXPECT_EQ(Corners(aWalls), c.aStarts) << c.pszName;
        EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), aWalls.GetSize()) << c.pszName;
        for (INT_PTR i = 1; i < aWalls.GetSize(); ++i)
            EXPECT_EQ(static_cast<CRWall*>(aWalls.GetAt(i))->pGetLink(0), aWalls.GetAt(i - 1)) << c.pszName << i;
        auto* pFirst = static_cast<CRWall*>(aWalls.GetAt(0));
        EXPECT_EQ(pFirst->pGetLink(0) == aWalls.GetAt(aWalls.GetSize() - 1), c.bClosed) << c.pszName;
        EXPECT_DOUBLE_EQ(pFirst->dZ[1][CRWall::LEVEL_UPPER], 2400.0) << c.pszName;
        // Undoing the build takes the walls out of the project again.
        c.pMacro->vClear();
        EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), 0) << c.pszName;
        EXPECT_EQ(c.pMacro->GetWalls().GetSize(), 0) << c.pszName;
    }
}

TEST_F(WallMacroTest, ASegmentShorterThanOneMakesNoWallAndTheWalkGoesOn)
{
    auto p = Make<CRWallMacro1>({16000, 0.5});
    p->vCreate(CGPoint(100, 100, 0));
    EXPECT_EQ(Corners(p->GetWalls()), (std::vector<Corner>{{100, 100}, {16100, 101}}));
    // Clearing a macro that made nothing changes nothing.
    auto q = Make<CRWallMacro1>();
    q->vClear();
    EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), 2);
}

TEST_F(WallMacroTest, UndoingABuildTakesOnlyTheWallsItMade)
{
    // Walls drawn before, then macros whose walks have more corners than
    // walls (a side shorter than 1 mm): undoing takes exactly their walls.
    const std::vector<double> aShapes[] = {{16000, 0.5}, {16000, 8000}};
    for (const std::vector<double>& aValues : aShapes)
    {
        SCOPED_TRACE(aValues[1]);
        auto pBefore = Make<CRWallMacro1>({4000, 3000});
        pBefore->vCreate(CGPoint(-50000, 0, 0));
        std::vector<CObject*> aExisting;
        for (INT_PTR i = 0; i < m_doc.pGetWallAr()->GetSize(); ++i)
            aExisting.push_back(m_doc.pGetWallAr()->GetAt(i));
        ASSERT_EQ(aExisting.size(), 4u);
        auto p = Make<CRWallMacro1>(aValues);
        p->vCreate(CGPoint(0, 0, 0));
        ASSERT_GT(p->GetWalls().GetSize(), 0);
        p->vClear();
        ASSERT_EQ(size_t(m_doc.pGetWallAr()->GetSize()), aExisting.size());
        for (size_t i = 0; i < aExisting.size(); ++i)
            EXPECT_EQ(m_doc.pGetWallAr()->GetAt(INT_PTR(i)), aExisting[i]) << i;
        pBefore->vClear();
        EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), 0);
    }
}

TEST_F(WallMacroTest, TheLShapesOutlineAndItsDimensionCheck)
{
    auto p = Make<CRWallMacro2>();
    p->vCreate(CGPoint(0, 0, 0));
    CGPointArray aOutline;
    p->vGetOutline(&m_doc, aOutline);
    ASSERT_EQ(aOutline.GetSize(), 4);
    const Corner aExpected[] = {{0, 0}, {16000, 0}, {16000, 16000}, {8000, 8000}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Corner(aOutline[i].x, aOutline[i].y), aExpected[i]) << i;
    struct Case
    {
        std::vector<double> a;
        bool bOk;
    };
    const Case aCases[] = {{{16000, 16000, 8000, 8000}, true}, {{16000, 16000, 16000, 8000}, false},
                           {{16000, 8000, 8000, 8000}, false}, {{16000, 16000, 8000, 0}, false},
                           {{0, 16000, 8000, 8000}, false}};
    for (const Case& c : aCases)
    {
        CArray<double, double> a;
        for (double d : c.a)
            a.Add(d);
        EXPECT_EQ(p->bCheckParams(a), c.bOk) << c.a[0] << " " << c.a[1] << " " << c.a[2] << " " << c.a[3];
    }
}

TEST_F(WallMacroTest, AnOldProjectsBayDimensionsAreReadInTheNewOrder)
{
    CRWallMacro3 macro(&m_doc);
    CRPrimitiveTypeAr<double>* pList = m_doc.pGetWallMacroValues(2);
    for (double d : {16000.0, 12000.0, 6000.0, 8000.0, 5000.0})
        pList->Add(d);
    for (short nFormat : {short(407), short(408)})
    {
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { macro.Serialize(ar); });
        ASSERT_TRUE(bLoadFromDoc(m_doc, nFormat, aBytes, [&](CArchive& ar) { macro.Serialize(ar); }));
        std::vector<double> aRead(pList->GetData(), pList->GetData() + pList->GetSize());
        const std::vector<double> aExpected = nFormat == 407 ? std::vector<double>{16000, 8000, 4000, 6000, 5000}
                                                             : std::vector<double>{16000, 12000, 6000, 8000, 5000};
        EXPECT_EQ(aRead, aExpected) << nFormat;
        pList->RemoveAll();
        for (double d : {16000.0, 12000.0, 6000.0, 8000.0, 5000.0})
            pList->Add(d);
    }
}

TEST_F(WallMacroTest, TooFewDimensionsAreRefusedAndAShortRecordLoadsAsTheDefaults)
{
    // The L needs four dimensions: a remembered list or a grid with fewer
    // is no shape to build.
    CRPrimitiveTypeAr<double>* pList = m_doc.pGetWallMacroValues(1);
    for (double d : {16000.0, 16000.0, 8000.0})
        pList->Add(d);
    EXPECT_AFX_THROW(CRWallMacro2 macro(&m_doc), CInvalidArgException);
    pList->RemoveAll();
    CRWallMacro2 macro(&m_doc);
    CArray<double, double> aThree;
    for (double d : {12000.0, 10000.0, 6000.0})
        aThree.Add(d);
    EXPECT_AFX_THROW(macro.nSetParams(aThree), CInvalidArgException);
    aThree.Add(5000.0);
    EXPECT_EQ(macro.nSetParams(aThree), 4);

    // A project whose record holds three values for the L gives the L its
    // defaults, so that the wall macro dialog still opens on it.
    std::vector<BYTE> aShort = aStoreInDoc(m_doc, 589, [](CArchive& ar) {
        ar << (WORD)3 << 12000.0 << 10000.0 << 6000.0;
    });
    ASSERT_TRUE(bLoadFromDoc(m_doc, 589, aShort, [&](CArchive& ar) { macro.Serialize(ar); }));
    const std::vector<double> aRead(pList->GetData(), pList->GetData() + pList->GetSize());
    EXPECT_EQ(aRead, (std::vector<double>{16000, 16000, 8000, 8000}));
    CRWallMacro2 again(&m_doc);
    EXPECT_EQ(again.m_aValues.GetSize(), 4);

    // A record cut off inside its values fails the read and leaves no short
    // list behind: the shapes are made again, as emptying the project does.
    std::vector<BYTE> aCut = aStoreInDoc(m_doc, 589, [](CArchive& ar) { ar << (WORD)4 << 12000.0 << 10000.0; });
    EXPECT_AFX_THROW(bLoadFromDoc(m_doc, 589, aCut, [&](CArchive& ar) { again.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(pList->GetSize(), 0);
    EXPECT_NO_THROW(CRWallMacro2 fresh(&m_doc));
    EXPECT_NO_THROW(m_doc.DeleteContents());
}

TEST_F(WallMacroTest, TheRectanglesFloorAreaLiesInsideByTheLeafDepth)
{
    auto p = Make<CRWallMacro1>({16000, 8000});
    p->vCreate(CGPoint(0, 0, 0));
    CRFloorAreaAr aAreas;
    p->vGetFloorArea(&m_doc, aAreas);
    ASSERT_EQ(aAreas.GetSize(), 1);
    const CRFloorArea& area = aAreas[0];
    // Leaf depth 100: the line from o0 up the first side moves 100 inwards.
    EXPECT_DOUBLE_EQ(area.m_dValue, 100.0);
    EXPECT_NEAR(area.m_line.m_ptStart.x, 100.0, 1e-6);
    EXPECT_NEAR(area.m_line.m_ptEnd.x, 100.0, 1e-6);
    EXPECT_NEAR(std::fabs(area.m_line.m_ptEnd.y - area.m_line.m_ptStart.y), 8000.0, 1e-6);
    EXPECT_NEAR(area.m_ptRef.x, 15900.0, 1e-6);
    EXPECT_TRUE(area.m_line.bIsLeft(area.m_ptRef));
}

// The outline the roof macros fit and the point the roof wizard measures the
// height from are taken at the wall type's reference face unless the project
// asks for them at the bearing face (settings 169 and 168). Wall type: layers
// 20 and 100, so face 1 lies 120 outside face 3, face 2 100 outside it.
TEST_F(WallMacroTest, TheOutlineAndTheReferencePointMoveToTheBearingFaceOnlyWhenTheProjectAsks)
{
    using Pnt = std::pair<double, double>;
    struct Case
    {
        const char* pszName;
        int nMeasureAtBearing; // setting 169
        short nRefSide;
        double dAngle;
        std::vector<Pnt> aOutline;
    } aCases[] = {
        {"not asked", 0, 1, 0.0, {{0, 0}, {16000, 0}, {16000, 8000}}},
        {"already the bearing face", 1, 3, 0.0, {{0, 0}, {16000, 0}, {16000, 8000}}},
        {"outer face, corners move out by 120", 1, 1, 0.0, {{-120, -120}, {16120, -120}, {16120, 8120}}},
        {"face 2, corners move out by 100", 1, 2, 0.0, {{-100, -100}, {16100, -100}, {16100, 8100}}},
        {"turned a quarter", 1, 1, 90.0, {{120, -120}, {120, 16120}, {-8120, 16120}}},
    };
    for (const Case& c : aCases)
    {
        m_doc.pGetCommon()->vSetInt(169, short(c.nMeasureAtBearing));
        auto p = Make<CRWallMacro1>({16000, 8000});
        p->m_nRefSide = c.nRefSide;
        p->vSetAngle(c.dAngle);
        p->vCreate(CGPoint(0, 0, 0));
        CGPointArray aOutline;
        p->vGetOutline(&m_doc, aOutline);
        std::vector<Pnt> aGot;
        for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
            aGot.emplace_back(std::round(aOutline[i].x), std::round(aOutline[i].y));
        EXPECT_EQ(aGot, c.aOutline) << c.pszName;
        p->vClear();
    }
    m_doc.pGetCommon()->vSetInt(169, 0);

    struct RefCase
    {
        const char* pszName;
        int nCorrect; // setting 168
        short nRefSide;
        bool bOpenU;
        double dAngle;
        Pnt ptExpected;
    } aRefCases[] = {
        {"not asked", 0, 1, false, 0.0, {1000, 2000}},
        {"already the bearing face", 1, 3, false, 0.0, {1000, 2000}},
        {"closed shape: diagonally", 1, 1, false, 0.0, {880, 1880}},
        {"closed shape turned a quarter", 1, 1, false, 90.0, {1120, 1880}},
        {"open U: along its first side only", 1, 1, true, 0.0, {880, 2000}},
        {"open U turned a quarter", 1, 1, true, 90.0, {1000, 1880}},
    };
    for (const RefCase& c : aRefCases)
    {
        m_doc.pGetCommon()->vSetInt(168, short(c.nCorrect));
        std::unique_ptr<CRWallMacroBas> p;
        if (c.bOpenU)
            p = Make<CRWallMacro4>();
        else
            p = Make<CRWallMacro1>();
        p->m_nRefSide = c.nRefSide;
        const CGPoint pt = p->GetRefPnt(&m_doc, CGPoint(1000, 2000, 500), c.dAngle);
        EXPECT_EQ(Pnt(std::round(pt.x), std::round(pt.y)), c.ptExpected) << c.pszName;
        EXPECT_DOUBLE_EQ(pt.z, 500.0) << c.pszName;
    }
    m_doc.pGetCommon()->vSetInt(168, 0);
}

// The area a roof's truss macro fills: the line it starts from, the point on
// the area's side, each brought in by the bearing leaf (100), and the first
// wall as owner. Truss macro 74 takes its reference point at the far end of
// the outline's first side.
TEST_F(WallMacroTest, TheRoofAreaOfEachShapeAndWhereMacro74WantsItsReferencePoint)
{
    CRTrussMacroBas k74(&m_doc, 74), other(&m_doc, 12);
    CObArray aWithK74, aWithOther, aNone;
    aWithK74.Add(&k74);
    aWithOther.Add(&other);
    aWithOther.Add(&k74);
    using Pnt = std::pair<double, double>;
    struct Case
    {
        const char* pszName;
        int nShape;
        const CObArray* pMacros;
        Pnt ptLineStart, ptLineEnd, ptRef;
    } aCases[] = {
        {"rectangle", 1, &aNone, {100, 0}, {100, 8000}, {15900, 7900}},
        {"rectangle, first macro not 74", 1, &aWithOther, {100, 0}, {100, 8000}, {15900, 7900}},
        {"rectangle for macro 74", 1, &aWithK74, {100, 0}, {100, 8000}, {15900, 100}},
        {"L", 2, &aNone, {0, 100}, {16000, 100}, {8100, 7900}},
        {"L for macro 74", 2, &aWithK74, {0, 100}, {16000, 100}, {8100, 7900}},
        {"open U", 4, &aNone, {100, -8000}, {100, 0}, {7900, 0}},
        {"open U for macro 74", 4, &aWithK74, {100, -8000}, {100, 0}, {7900, -8100}},
    };
    for (const Case& c : aCases)
    {
        std::unique_ptr<CRWallMacroBas> p;
        if (c.nShape == 1)
            p = Make<CRWallMacro1>({16000, 8000});
        else if (c.nShape == 2)
            p = Make<CRWallMacro2>();
        else
            p = Make<CRWallMacro4>();
        p->vCreate(CGPoint(0, 0, 0));
        CRFloorAreaAr aAreas;
        p->vGetRoofArea(&m_doc, aAreas, *c.pMacros);
        ASSERT_EQ(aAreas.GetSize(), 1) << c.pszName;
        const CRFloorArea& area = aAreas[0];
        auto round = [](const CGPoint& q) { return Pnt(std::round(q.x), std::round(q.y)); };
        // The record turns its line so that its side lies on the left.
        EXPECT_EQ(std::minmax(round(area.m_line.m_ptStart), round(area.m_line.m_ptEnd)),
                  std::minmax(c.ptLineStart, c.ptLineEnd))
            << c.pszName;
        EXPECT_TRUE(area.m_line.bIsLeft(area.m_ptRef)) << c.pszName;
        EXPECT_EQ(round(area.m_ptRef), c.ptRef) << c.pszName;
        EXPECT_DOUBLE_EQ(area.m_dValue, 100.0) << c.pszName;
        EXPECT_EQ(area.m_pOwner, p->GetWalls().GetAt(0)) << c.pszName;
        p->vClear();
    }

    // Before its walls are made a shape has no outline: an empty record.
    auto pUnbuilt = Make<CRWallMacro1>({16000, 8000});
    CRFloorAreaAr aAreas;
    pUnbuilt->vGetRoofArea(&m_doc, aAreas, aWithK74);
    ASSERT_EQ(aAreas.GetSize(), 1);
    EXPECT_EQ(aAreas[0].m_pOwner, nullptr);
    EXPECT_DOUBLE_EQ(aAreas[0].m_dValue, 0.0);
    EXPECT_EQ(m_doc.pGetCommon()->nGetInt(169), 0) << "the bearing-face outline is taken only for the call";
}
} // namespace
