// Designed members read from their design lines and the face polygons the
// clash tests take from them.
#include <gtest/gtest.h>

#include "trussdata/RChord.h"

TEST(Chord, ParsesDesignLines)
{
    struct Case
    {
        const char* pszLine;
        bool bAccepted;
        int nPoints, nKind, nType;
        short nSide;
        BYTE bDesigned;
        double dY;
    };
    const Case aCases[] = {
        {"", false, 0, 0, 0, 0, 1, 0},
        {"45", false, 0, 0, 0, 0, 1, 0},
        {"45,0", false, 0, 0, 0, 0, 1, 0},
        {"45,3,0,0,100,0", false, 0, 0, 0, 0, 1, 0},
        {"45, 3, 0,0, 100,0, 100,50", true, 3, 0, 0, 0, 1, 0},
        {"45,3,0,0,100,0,100,50,12.5,2004,3", true, 3, 4, 3, 1, 1, -12.5},
        {"45,3,0,0,100,0,100,50,0,3015,108", true, 3, 15, 8, 3, 0, 0},
        // A closed outline drops its repeated first point.
        {"45,4,0,0,100,0,100,50,0,0", true, 3, 0, 0, 0, 1, 0},
    };
    for (const Case& c : aCases)
    {
        CRChord chord;
        chord.m_strDesignLine = c.pszLine;
        ASSERT_EQ(chord.bParseLine(0), c.bAccepted) << c.pszLine;
        if (!c.bAccepted)
            continue;
        EXPECT_EQ(chord.m_SiteCutOutline.m_aPnts.GetSize(), c.nPoints) << c.pszLine;
        EXPECT_EQ(chord.m_DesignOutline.m_aPnts.GetSize(), c.nPoints) << c.pszLine;
        EXPECT_EQ(chord.m_nMemberKind, c.nKind) << c.pszLine;
        EXPECT_EQ(chord.m_nTypeCode, c.nType) << c.pszLine;
        EXPECT_EQ(chord.m_nSideCode, c.nSide) << c.pszLine;
        EXPECT_EQ(chord.m_bDesigned, c.bDesigned) << c.pszLine;
        EXPECT_DOUBLE_EQ(chord.m_dThickness, 45.0) << c.pszLine;
        EXPECT_DOUBLE_EQ(chord.m_SiteCutOutline.m_aPnts[0].y, c.dY) << c.pszLine;
        EXPECT_DOUBLE_EQ(chord.m_SiteCutOutline.m_aPnts[1].x, 100.0) << c.pszLine;
    }
}

TEST(Chord, ParsesTheStoredLineOfTheVariant)
{
    CRChord chord;
    chord.m_strDesignLine = "45,3,0,0,100,0,100,50";
    chord.m_strParseLine = "45,3,0,0,200,0,200,50";
    ASSERT_TRUE(chord.bParseLine(1));
    EXPECT_DOUBLE_EQ(chord.m_DesignOutline.m_aPnts[1].x, 200.0);
    ASSERT_TRUE(chord.bParseLine(0));
    EXPECT_DOUBLE_EQ(chord.m_DesignOutline.m_aPnts[1].x, 100.0);
}

TEST(Chord, FacePolygonsTakeTheFaceValue)
{
    struct Case
    {
        const char* pszName;
        const char* pszLine;
        bool bSwitch;
        double dFaceY;
    };
    const Case aCases[] = {
        {"on the reference plane", "45,3,0,0,100,0,100,50,0,4", true, 0.0},
        {"slightly off is not offset", "45,3,0,0,100,0,100,50,0.5,4", true, 0.5},
        {"behind, switch on", "45,3,0,0,100,0,100,50,20,4", true, -38.0},
        {"behind, switch off", "45,3,0,0,100,0,100,50,20,4", false, 45.0},
        {"in front, switch on", "45,3,0,0,100,0,100,50,-20,4", true, 20.0},
        {"in front, switch off", "45,3,0,0,100,0,100,50,-20,4", false, -38.0},
        {"metal webs are never offset", "45,3,0,0,100,0,100,50,20,4,7", false, 20.0},
    };
    for (const Case& c : aCases)
    {
        CRChord chord;
        chord.m_strDesignLine = c.pszLine;
        ASSERT_TRUE(chord.bParseLine(0)) << c.pszName;
        auto* pPiece = new CRChordPolygon;
        pPiece->m_aPnts.Copy(chord.m_SiteCutOutline.m_aPnts);
        chord.m_aSplitPieces.Add(pPiece);
        chord.m_aSplitPieces.Add(new CRChordPolygon);  // empty pieces give no face
        CGCArray<CGPointArray> aFaces;
        chord.vGetFacePolygons(38.0, c.bSwitch, aFaces);
        ASSERT_EQ(aFaces.GetSize(), 2) << c.pszName;
        for (INT_PTR i = 0; i < aFaces.GetSize(); ++i)
        {
            ASSERT_EQ(aFaces.GetAt(i)->GetSize(), 3) << c.pszName;
            for (INT_PTR j = 0; j < 3; ++j)
                EXPECT_DOUBLE_EQ(aFaces.GetAt(i)->GetAt(j).y, c.dFaceY) << c.pszName;
        }
    }
}
