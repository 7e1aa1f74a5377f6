// Automatic wall dimensioning: walls that continue each other share one
// chain line whose shared ends cancel, each wall gets its own line without
// grouping, and a line that repeats one of the run is left out.
#include "app/KapDoc.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "drawing/RWallDimensioning.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "walls/RWall.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class WallDimensioningTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        // Reference-line ends, grouping on, lines 500 off the walls.
        m_doc->pGetCommon()->vSetFlag(21, 1);
        m_doc->pGetCommon()->vSetInt(112, 1);
        m_doc->pGetCommon()->vSetReal(51, 500.0);
        m_doc->pGetCommon()->vSetReal(52, 10.0);
        vSetForcedDoc(m_doc.get());
    }
    void TearDown() override
    {
        for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
            delete m_aLines.GetAt(i);
        vSetForcedDoc(nullptr);
        m_aWalls.clear();
        m_doc.reset();
        RuntimeDrivesTest::TearDown();
    }
    CRWall* pWall(double x0, double y0, double x1, double y1)
    {
        auto p = std::make_unique<CRWall>();
        p->PntStart = CGPoint(x0, y0);
        p->PntEnd = CGPoint(x1, y1);
        m_aWalls.push_back(std::move(p));
        return m_aWalls.back().get();
    }
    void vRun(std::initializer_list<CRWall*> walls)
    {
        CObArray aWalls;
        for (CRWall* p : walls)
            aWalls.Add(p);
        vDimensionWalls(aWalls, m_aLines);
        EXPECT_EQ(aWalls.GetSize(), 0) << "the walls are consumed";
    }
    CRMLine* pLine(INT_PTR i) { return static_cast<CRMLine*>(m_aLines.GetAt(i)); }

    std::unique_ptr<CKapDoc> m_doc;
    std::vector<std::unique_ptr<CRWall>> m_aWalls;
    CObArray m_aLines;
};

TEST_F(WallDimensioningTest, TwoWallsInARowShareOneLineWithoutTheirSharedEnd)
{
    vRun({pWall(0, 0, 5000, 0), pWall(5000, 0, 10000, 0)});
    ASSERT_EQ(m_aLines.GetSize(), 1);
    EXPECT_EQ(pLine(0)->m_MPointAr.GetSize(), 2) << "the shared end cancels itself out";
    EXPECT_NEAR(pLine(0)->m_PntAlignAbs.y, -500.0, 1e-6) << "the line lies to the right of the walls";
}

// A wall whose end the project cannot refer to, as one whose outline holds
// no measured point there; the start end only when so asked.
class UnreferencedWall : public CRWall
{
public:
    explicit UnreferencedWall(bool bStartToo) : m_bStartToo(bStartToo) {}
    CRID* pGetID(const CGPoint& p) override
    {
        return p.bNear2D(PntEnd) || m_bStartToo ? nullptr : CRWall::pGetID(p);
    }
    bool m_bStartToo;
};

// A wall with a reference at one end or at none gets no line; beside a wall
// that continues it, the line of the two measures only that wall's ends.
TEST_F(WallDimensioningTest, AWallWithoutReferencesAtItsEndsGetsNoLine)
{
    auto vBare = [this](double x0, double x1, bool bStartToo) {
        auto p = std::make_unique<UnreferencedWall>(bStartToo);
        p->PntStart = CGPoint(x0, 0);
        p->PntEnd = CGPoint(x1, 0);
        m_aWalls.push_back(std::move(p));
        return m_aWalls.back().get();
    };
    vRun({vBare(0, 5000, true)});
    EXPECT_EQ(m_aLines.GetSize(), 0) << "no end referred to";
    vRun({vBare(0, 5000, false)});
    EXPECT_EQ(m_aLines.GetSize(), 0) << "one end referred to";
    vRun({vBare(0, 5000, true), pWall(5000, 0, 10000, 0)});
    ASSERT_EQ(m_aLines.GetSize(), 1) << "beside a wall that continues it";
    EXPECT_EQ(pLine(0)->m_MPointAr.GetSize(), 2) << "the other wall's ends, its end at the bare wall no longer cancelled";
}

TEST_F(WallDimensioningTest, WithoutGroupingEachWallHasItsOwnLine)
{
    m_doc->pGetCommon()->vSetInt(112, 0);
    vRun({pWall(0, 0, 5000, 0), pWall(5000, 0, 10000, 0)});
    ASSERT_EQ(m_aLines.GetSize(), 2);
    EXPECT_EQ(pLine(0)->m_MPointAr.GetSize(), 2);
    EXPECT_EQ(pLine(1)->m_MPointAr.GetSize(), 2);
}

TEST_F(WallDimensioningTest, TheOppositeWallWithTheSameSpacingGivesNoSecondLine)
{
    // The opposite wall shifted along its line: up to 0.5 either way it
    // repeats the first line, before the first point as well as after it.
    struct
    {
        const char* pszName;
        double dShift;
        INT_PTR nLines;
    } const aCases[] = {
        {"in line", 0.0, 1},
        {"0.3 after the first point", 0.3, 1},
        {"0.3 before the first point", -0.3, 1},
        {"0.6 before the first point", -0.6, 2},
        {"0.6 after the first point", 0.6, 2},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vRun({pWall(0, 0, 10000, 0), pWall(10000 + c.dShift, 6000, c.dShift, 6000)});
        EXPECT_EQ(m_aLines.GetSize(), c.nLines);
        for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
            delete m_aLines.GetAt(i);
        m_aLines.RemoveAll();
    }
}

TEST_F(WallDimensioningTest, WallsOfDifferentDirectionsOrSpacingsEachGetALine)
{
    vRun({pWall(0, 0, 10000, 0), pWall(10000, 0, 10000, 6000), pWall(10000, 6000, 4000, 6000)});
    EXPECT_EQ(m_aLines.GetSize(), 3);
}

// A measure point standing where it is put.
class CFixedMPoint : public CRMPoint
{
public:
    explicit CFixedMPoint(const CGPoint& p) : m_pt(p) {}
    bool bIsValid() override { return true; }
    void vGetPnt(CGPoint& ptResult) override { ptResult = m_pt; }
    CGPoint m_pt;
};

// A level line through y measuring the points at the xs.
std::unique_ptr<CRMLine> pLevelLine(double y, std::initializer_list<double> xs)
{
    auto pLine = std::make_unique<CRMLine>();
    pLine->m_nDirection = MLINE_HORIZONTAL;
    pLine->m_PntAlignAbs = CGPoint(0, y);
    for (double x : xs)
        pLine->vAddMPoint(new CFixedMPoint(CGPoint(x, y)));
    return pLine;
}

// Two rows are one line when their spacings agree as they stand or with one
// row turned end for end, and they start across from each other.
TEST_F(WallDimensioningTest, RowsAreOneLineWhenTheirSpacingsAgreeEitherWayRound)
{
    const struct
    {
        const char* pszName;
        std::initializer_list<double> xs;
        bool bSame;
    } aCases[] = {
        {"the same spacings", {0, 1000, 4000}, true},
        {"the spacings turned end for end", {0, 3000, 4000}, true},
        {"spacings within 0.5", {0, 2999.6, 4000}, true},
        {"spacings 0.6 apart", {0, 2999.4, 4000}, false},
        {"other spacings", {0, 2000, 4000}, false},
        {"one point more", {0, 1000, 3000, 4000}, false},
        {"shifted along", {10, 1010, 4010}, false},
    };
    const auto pFirst = pLevelLine(0, {0, 1000, 4000});
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const auto pOther = pLevelLine(6000, c.xs);
        EXPECT_EQ(bSameMLine(pFirst.get(), pOther.get()), c.bSame);
    }
}
} // namespace
