// A project written as a design script and read into a new project comes
// back the same: wall types, walls, roof planes at their heights, placed
// and list-only trusses, texts and drawing objects. And a script written by
// the older rule, whose combined roofs carry an offset above the wall tops,
// still reads as it always did.
#include "script/tests/ScriptModelText.h"
#include "script/tests/ScriptTestSupport.h"

#include "platform/win32/WinPath.h"
#include "roof/RRoofSurface.h"
#include "script/RScriptOut.h"
#include "trussdata/RDimensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace
{
// A house as the samples make one, with a roof of each kind the writer
// writes: a combined gable roof at a given level, a manual shed roof over
// an annexe, and a hipped combined roof with a flat top over a garage.
const char* const pszHouse =
    "NewWallTypeEx 0,150.00,120.00,0.00,\"Outer wall 150\"\n"
    "NewWallTypeEx 1,100.00,100.00,0.00,\"Inner wall 100\"\n"
    "SetWallHeight 0,2400\n"
    "SetWallRef 0\n"
    "SetWallType \"Inner wall 100\"\n"
    "StartWall 4000.00,0.00\nEndWall 4000.00,6000.00\n"
    "SetWallRef 4\n"
    "SetWallType \"Outer wall 150\"\n"
    "StartWall 0.00,0.00\nEndWall 10000.00,0.00\n"
    "StartWall 10000.00,0.00\nEndWall 10000.00,6000.00\n"
    "StartWall 10000.00,6000.00\nEndWall 0.00,6000.00\n"
    "StartWall 0.00,6000.00\nEndWall 0.00,0.00\n"
    "TCDepth:=97\n"
    "StartCombinedRoof -300,-500\n"
    "NextCombinedPnt 10300,-500,30\nNextCombinedPnt 10300,6500,90\n"
    "NextCombinedPnt -300,6500,30\nNextCombinedPnt -300,-500,90\n"
    "EndCombinedRoofZ 5000,0,0,2400\n"
    "TCDepth:=0\n"
    "SetRoofType 1\n"
    "StartManRoof 12000,0,2400\nNextManPnt 16000,0,2400\nNextManPnt 16000,3000,4132.05\n"
    "NextManPnt 12000,3000,4132.05\nEndManRoof\n"
    "SetRoofType 0\n"
    "StartCombinedRoof 20000,0\n"
    "NextCombinedPnt 26000,0,45,1\nNextCombinedPnt 26000,4000,45\nNextCombinedPnt 20000,4000,45\n"
    "NextCombinedPnt 20000,0,90\n"
    "EndCombinedRoofZ 23000,500,200,2700\n"
    "TrussLayoutStart\nTrussMark:=A1\nPosLeft:=600.00,0.00\nPosRight:=600.00,6000.00\nThickness:=45.00\n"
    "MainType:=0\nSubType:=0\nPly:=1\nReference:=1\nGirder:=0\nZLevel:=2400.00\nTrussLayoutEnd\n"
    "TrussLayoutStart\nTrussMark:=A1\nPosLeft:=1200.00,0.00\nPosRight:=1200.00,6000.00\nThickness:=45.00\n"
    "MainType:=0\nSubType:=0\nPly:=2\nReference:=1\nGirder:=0\nZLevel:=2400.00\nTrussLayoutEnd\n"
    "TrussStart\nQty:=3\nType:=0\nSpan:=8000\nPitch:=22,35\nOverhang:=450,300\nHeelHeight:=120\n"
    "TrussMark:=L1\nTrussEnd\n"
    "TEXT 5000,-1500,0,0,0,300,\"Gable house 10 000 x 6 000\"\n"
    "LINE 0,-3000,10000,-3000\n"
    "LINETYPE 1,2\nLINE 0,-3500,10000,-3500\nLINETYPE 0,1\n"
    "CIRCLE 2000,-4500,500\n"
    "ARC 4000,-4500,3000,-4500,600\n";

std::string strHostFile(const CString& strPath)
{
    std::ifstream file(KvToHostPath(strPath), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

class ScriptRoundTripTest : public ScriptTestBase
{
protected:
    // Reads the script into the current project and adds what it made, as
    // the import's automatic placing does.
    void vImport(const CString& strPath)
    {
        vParseDesignScript(strPath, m_pDoc, m_nLayer, m_nImportAs, m_bColourSet, m_crColour, &m_aTarget, &m_aMacros);
        for (INT_PTR i = 0; i < m_aTarget.GetSize(); ++i)
            if (auto* pObject = dynamic_cast<CRObject*>(m_aTarget[i]))
                pObject->vAdd(m_pDoc);
        m_aTarget.RemoveAll();
        m_pDoc->vUpdateModel(4);
        m_pDoc->vUpdateModel(4);
        m_pDoc->vUpdateModel(2047);
    }
    // A second project in a window of its own, the active one from now on.
    void vNewProject()
    {
        m_pDoc = new CKapDoc;
        m_pDoc->SetPathName("D:\\jobs\\t\\t.kqp", FALSE);
        CChildFrame* pFrame = pOpenFrame();
        ASSERT_NE(pFrame, nullptr);
        static_cast<CMDIFrameWnd*>(m_pMain)->MDIActivate(pFrame);
        ASSERT_EQ(pGetActiveDoc(), m_pDoc);
    }
};

TEST_F(ScriptRoundTripTest, AHouseWrittenAsADesignScriptComesBackTheSameInANewProject)
{
    WriteHostFile(DrivePath("d/jobs/s/house.kqi"), pszHouse);
    vImport("D:\\jobs\\s\\house.kqi");
    // A text of the kind older projects hold, with two lines.
    auto* pText = new CRText;
    pText->Pnt = CGPoint(8000, -2000);
    pText->dHeight = 250;
    pText->dAngle = 90;
    pText->strText = "First floor\r\nSecond line";
    pText->vAdd(m_pDoc);
    const std::string strBefore = kvmodeltext::strModel(*m_pDoc);
    ASSERT_NE(strBefore.find("plane"), std::string::npos) << strBefore;
    ASSERT_NE(strBefore.find("list-only truss L1"), std::string::npos) << strBefore;
    ASSERT_NE(strBefore.find("text \"Gable house 10 000 x 6 000\""), std::string::npos) << strBefore;
    ASSERT_NE(strBefore.find("text \"First floor\nSecond line\""), std::string::npos) << strBefore;

    m_pDoc->vExportDesignScript("D:\\jobs\\s\\out.kqi");
    const std::string strScript = strHostFile("D:\\jobs\\s\\out.kqi");
    vNewProject();
    vImport("D:\\jobs\\s\\out.kqi");
    EXPECT_EQ(kvmodeltext::strModel(*m_pDoc), strBefore) << strScript;

    // Written again, the same project gives the same script.
    m_pDoc->vExportDesignScript("D:\\jobs\\s\\again.kqi");
    CKapDoc* pSecond = m_pDoc;
    vNewProject();
    vImport("D:\\jobs\\s\\again.kqi");
    EXPECT_EQ(kvmodeltext::strModel(*m_pDoc), kvmodeltext::strModel(*pSecond));
    // And the project read back writes the script it was read from.
    m_pDoc->vExportDesignScript("D:\\jobs\\s\\third.kqi");
    EXPECT_EQ(strHostFile("D:\\jobs\\s\\third.kqi"), strHostFile("D:\\jobs\\s\\again.kqi"));
}

TEST_F(ScriptRoundTripTest, AGirderComesBackAGirderAndAPlainTrussComesBackPlain)
{
    // "Girder" carries the return-span girder flag the user sets on the
    // general page, the one the reader sets.
    struct Case
    {
        const char* pszMark;
        BYTE bReturn;
    };
    const Case aCases[] = {
        {"G1", 1},
        {"P1", 0},
        {"G2", 1},
    };
    std::string strScript;
    int nX = 0;
    for (const Case& c : aCases)
    {
        nX += 600;
        const std::string strX = std::to_string(nX) + ".00";
        strScript += std::string("TrussLayoutStart\nTrussMark:=") + c.pszMark + "\nPosLeft:=" + strX
                   + ",0.00\nPosRight:=" + strX + ",6000.00\nThickness:=45.00\nMainType:=0\nSubType:=0\n"
                     "Ply:=2\nReference:=1\nGirder:=0\nZLevel:=2400.00\nTrussLayoutEnd\n";
    }
    WriteHostFile(DrivePath("d/jobs/s/girders.kqi"), strScript);
    vImport("D:\\jobs\\s\\girders.kqi");
    auto find = [&](const char* pszMark) -> CRTruss* {
        CRTrussAr* pTrusses = m_pDoc->pGetAllTrussAr();
        for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i)); pTruss != nullptr && pTruss->m_strMark == pszMark)
                return pTruss;
        return nullptr;
    };
    for (const Case& c : aCases)
    {
        CRTruss* pTruss = find(c.pszMark);
        ASSERT_NE(pTruss, nullptr) << c.pszMark;
        pTruss->vSetHasReturn(c.bReturn);
    }
    m_pDoc->vExportDesignScript("D:\\jobs\\s\\girders-out.kqi");
    const std::string strOut = strHostFile("D:\\jobs\\s\\girders-out.kqi");
    vNewProject();
    vImport("D:\\jobs\\s\\girders-out.kqi");
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszMark);
        CRTruss* pTruss = find(c.pszMark);
        ASSERT_NE(pTruss, nullptr) << strOut;
        EXPECT_EQ(pTruss->bHasReturn(), c.bReturn != 0) << strOut;
        EXPECT_EQ(pTruss->m_nPlies, 2);
    }
}

TEST_F(ScriptRoundTripTest, ACombinedRoofOfAnOlderScriptStillTakesItsThirdItemAsAnOffsetAboveTheWallTops)
{
    // Written by the older rule: the third item was the height at the point.
    // Read as ever: wall top 2400, the project's top chord, and the offset
    // up the slope, whatever the writer meant by it.
    const std::string strOld = "StartWall 0,0,0,2400\nEndWall 8000,0,0,2400\nStartCombinedRoof 0,0\nNextCombinedPnt 8000,0,30,0\n"
                               "NextCombinedPnt 8000,6000,90\nNextCombinedPnt 0,6000,30,0\nNextCombinedPnt 0,0,90\n"
                               "EndCombinedRoofZ 0.00,0.00,2400.00\n";
    vRun(strOld);
    CRRoofPlane* pPlane = pNth<CRRoofPlane>(0);
    ASSERT_NE(pPlane, nullptr);
    CRRoofSurface* pSurface = pPlane->pGetSurface(0);
    ASSERT_NE(pSurface, nullptr);
    CGPoint p(0, 0);
    pSurface->GetSurfacePnt(p);
    const double dPi = 3.14159265358979323846;
    const double dDepth = m_pDoc->pGetDimensions()->nGetDim(0);
    EXPECT_NEAR(p.z, 2400.0 + dDepth / std::cos(dPi / 6.0) + std::tan(dPi / 6.0) * 2400.0, 0.01);
}

TEST_F(ScriptRoundTripTest, ACeilingThatTheProjectMakesItselfIsNotWrittenSinceTheReaderWouldMakeARoofOfIt)
{
    // The project reading the script makes its automatic ceilings afresh if
    // it is set to; written, such a ceiling would come back as a roof that
    // no model update removes, under the one made anew.
    struct Case
    {
        const char* pszWhat;
        short nKind;
        bool bWritten;
    };
    const Case aCases[] = {
        {"a roof surface", CRRoofSurface::KIND_ROOF, true},
        {"a ceiling drawn by the user", CRRoofSurface::KIND_CEILING, true},
        {"an automatic ceiling", CRRoofSurface::KIND_AUTO_CEILING, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        WriteHostFile(DrivePath("d/jobs/s/flat.kqi"), "StartManRoof 0,0,2400\nNextManPnt 4000,0,2400\n"
                                                      "NextManPnt 4000,3000,2400\nNextManPnt 0,3000,2400\nEndManRoof\n");
        vImport("D:\\jobs\\s\\flat.kqi");
        CRRoofPlaneAr* pPlanes = m_pDoc->pGetRoofPlaneAr();
        ASSERT_GT(pPlanes->GetSize(), 0);
        CRRoofPlane* pPlane = pPlanes->pGetPlane(pPlanes->GetSize() - 1);
        ASSERT_EQ(pPlane->nGetSurfaceCount(), 1);
        pPlane->pGetSurface(0)->m_nSurfaceKind = c.nKind;
        CRScriptOut out;
        pPlane->vWriteDesignScript(out);
        EXPECT_EQ(!out.strGetText().IsEmpty(), c.bWritten) << (LPCTSTR)out.strGetText();
    }
}

// A number written as nothing but zeros is written without a sign, so a
// coordinate computed a hair below zero reads "0.00" like its neighbours;
// every other conversion is written as the format says.
TEST(ScriptOutTest, ANumberThatRoundsToZeroIsWrittenWithoutASign)
{
    struct Row
    {
        const char* pszWhat;
        void (*pfnWrite)(CRScriptOut&);
        const char* pszLine;
    };
    const Row aRows[] = {
        {"a hair below zero", [](CRScriptOut& o) { o.vWriteLine("StartWall %.2f,%.2f", -1e-13, 5.0); },
         "StartWall 0.00,5.00\n"},
        {"below zero by less than the last place", [](CRScriptOut& o) { o.vWriteLine("%.2f", -0.004); }, "0.00\n"},
        {"negative zero", [](CRScriptOut& o) { o.vWriteLine("%.2f", -0.0); }, "0.00\n"},
        {"a small negative number that shows", [](CRScriptOut& o) { o.vWriteLine("%.2f", -0.006); }, "-0.01\n"},
        {"a negative number", [](CRScriptOut& o) { o.vWriteLine("%.2f", -12.5); }, "-12.50\n"},
        {"six decimals", [](CRScriptOut& o) { o.vWriteLine("ELLIPSE %f,%f", -1e-9, -2.0); },
         "ELLIPSE 0.000000,-2.000000\n"},
        {"a conversion followed by text", [](CRScriptOut& o) { o.vWriteLine("SetWallRefOffset %f.2", -1e-9); },
         "SetWallRefOffset 0.000000.2\n"},
        {"a text that looks like a negative zero stays as it is",
         [](CRScriptOut& o) { o.vWriteLine("TrussMark:=%s,%d,%i", "-0.00", -3, 7); }, "TrussMark:=-0.00,-3,7\n"},
        {"a character, a percent sign and a width",
         [](CRScriptOut& o) { o.vWriteLine("PosLeft%c%5.1f%%", ':', -0.01); }, "PosLeft:  0.0%\n"},
        {"a width given as an argument", [](CRScriptOut& o) { o.vWriteLine("%*d|%-4s|", 4, 12, "ab"); },
         "  12|ab  |\n"},
    };
    for (const Row& row : aRows)
    {
        SCOPED_TRACE(row.pszWhat);
        CRScriptOut out;
        row.pfnWrite(out);
        EXPECT_STREQ((LPCTSTR)out.strGetText(), row.pszLine);
    }
}
