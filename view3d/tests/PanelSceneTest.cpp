// One cassette on its own: the panel scene draws the cassette's members and
// nothing else of the project, its camera frames the cassette alone, and
// the picture dialog of "Save as..." offers the window's width.
#include "app/KapDoc.h"
#include "drawing/RShowMode.h"
#include "floor/RCassette.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"
#include "view3d/RSetResolutionDlg.h"
#include "view3d/tests/GLRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace kv_panelscenetest
{
// Every test gets a fresh fixture: a document with three parallel trusses, T1 to T3, and a
// cassette that holds only the first and third. T2 is the control, since drawing that walked the
// document's trusses instead of the cassette's members would show it.
class PanelScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vSetForcedDoc(&m_doc);
        for (int nFlag : {6, 24, 21, 26})
            m_show.vSetFlag(nFlag, 1);
        for (int i = 0; i < 3; ++i) {
            auto* pTruss = new CRTruss;
            // The trusses stand at x = 1000, 2000 and 3000, so the outline below, from 900 to
            // 3100, reaches 100 past the outer two and also encloses T2.
            const double x = 1000.0 * (i + 1);
            pTruss->m_Pnt[0] = CGPoint(x, 0, 2400);
            pTruss->m_Pnt[1] = CGPoint(x, 6000, 2400);
            pTruss->m_dWidth = 45;
            pTruss->m_nPlies = 1;
            pTruss->m_nDesignState = 1;
            CString strName;
            strName.Format("T%d", i + 1);
            pTruss->m_strMark = strName;
            pTruss->vSetDesignName(strName);
            auto* pChord = new CRChord;
            pChord->m_strDesignLine = "45,4,0,0,6000,0,6000,97,0,97,0,4";
            pChord->bParseLine(0);
            pTruss->m_aChords.Add(pChord);
            m_doc.pGetTrussAr()->Add(pTruss);
            m_apTrusses[i] = pTruss;
        }
        CGPointArray aOutline;
        for (const CGPoint& p : {CGPoint(900, 0, 0), CGPoint(3100, 0, 0), CGPoint(3100, 6000, 0), CGPoint(900, 6000, 0)})
            aOutline.Add(p);
        CObArray aMembers, aBraces;
        aMembers.Add(m_apTrusses[0]);
        aMembers.Add(m_apTrusses[2]);
        m_pCassette = new CRCassette(aOutline, aMembers, aBraces);
        m_doc.pGetCassetteAr()->Add(m_pCassette);
    }
    // Runs before the fixture's members are destroyed, so the forced document pointer never
    // outlives m_doc.
    void TearDown() override { vSetForcedDoc(nullptr); }

    // The scene text the panel writes in the export mode.
    std::string strPanelExport()
    {
        CMemFile file;
        {
            // The inner block ends the archive's life before the file is read. The file is
            // declared outside it because the archive writes into it.
            CArchive ar(&file, CArchive::store);
            vSceneSetArchive(&ar, &m_renderer);
            CGLRecorder recorder;
            // Declared after the recorder, so the scope is destroyed first and its sink is still
            // alive at that moment.
            CGLSinkScope scope(&recorder);
            m_renderer.vDrawPanelScene(m_pCassette, CRRenderer::nModeExport);
            vSceneClearArchive();
            // Closing flushes the archive's buffer; without it the length taken below could miss
            // the end of the text.
            ar.Close();
        }
        // The length has to be read before Detach, which leaves the file empty. Detach also hands
        // the buffer to the caller, hence the free below, and the bytes carry no terminator, so
        // the string is built with an explicit length.
        const ULONGLONG n = file.GetLength();
        BYTE* pBytes = file.Detach();
        std::string str(reinterpret_cast<const char*>(pBytes), size_t(n));
        free(pBytes);
        return str;
    }

    CKapDoc m_doc;
    CRShowMode m_show;
    // Takes the address of m_show, so flags that SetUp or a test changes later still reach the
    // renderer.
    CRRenderer m_renderer{nullptr, &m_show};
    CRTruss* m_apTrusses[3] = {};
    CRCassette* m_pCassette = nullptr;
};

TEST_F(PanelScene, OnlyTheCassettesMembersAreDrawn)
{
    const std::string str = strPanelExport();
    EXPECT_NE(str.find("$Truss T1\n"), std::string::npos) << str;
    EXPECT_NE(str.find("$Truss T3\n"), std::string::npos) << str;
    EXPECT_EQ(str.find("$Truss T2\n"), std::string::npos) << "a truss outside the cassette was drawn";
    // A member's block names its cassette.
    EXPECT_NE(str.find("$Truss T1\nType 0\nCassette TKC1\n"), std::string::npos) << str;
}

TEST_F(PanelScene, WithTrussesHiddenTheMembersAreLeftOut)
{
    // SetUp turned flag 6 on; flag 55 is cleared as well, so the result does not rest on its
    // initial value.
    m_show.vSetFlag(6, 0);
    m_show.vSetFlag(55, 0);
    EXPECT_EQ(strPanelExport().find("$Truss"), std::string::npos);
}

TEST_F(PanelScene, TheCameraFramesTheCassetteAlone)
{
    m_renderer.vGetPanelExtents(m_pCassette);
    ASSERT_TRUE(m_renderer.m_extent.m_xMin.bIsSet());
    // The middle truss is not the cassette's, but it lies inside its outline:
    // the extents run from the outline's first corner to its far side.
    EXPECT_NEAR(m_renderer.m_extent.m_xMin.GetValue(), 900.0, 1e-6);
    // The tolerance still tells the outline from the trusses: T3 at 3000 plus its width of 45
    // gives 3045, below the accepted minimum of 3050.
    EXPECT_NEAR(m_renderer.m_extent.m_xMax.GetValue(), 3100.0, 50.0);
    // The same renderer still holds the cassette's extents here, so this shows that a null panel
    // clears them.
    m_renderer.vGetPanelExtents(nullptr);
    EXPECT_FALSE(m_renderer.m_extent.m_xMin.bIsSet()) << "no panel, no extents";
}

TEST(SetResolutionDlg, TheWidthStartsAtTheWindowsWidthInStepsOfFour)
{
    const struct
    {
        const char* pszName;
        int cx, cy;
        // The height follows the window's proportions after the width is settled: 1000 * 500 /
        // 1003 is 498.5, cut to 498.
        int nWidth, nHeight;
    } aCases[] = {
        {"a width of 1003 offers 1000", 1003, 500, 1000, 498},
        {"a narrow window offers the smallest width", 60, 60, 100, 100},
        {"a wide one the largest", 20000, 10000, 10000, 5000},
    };
    for (const auto& c : aCases) {
        CRSetResolutionDlg dlg;
        dlg.vSetClientSize(c.cx, c.cy);
        EXPECT_EQ(dlg.m_nWidth, c.nWidth) << c.pszName;
        EXPECT_EQ(dlg.nGetHeight(), c.nHeight) << c.pszName;
    }
}

TEST(SetResolutionDlg, TheMemoryIsTwiceThatOfASixteenBitPicture)
{
    CRSetResolutionDlg dlg;
    // 2048 is a multiple of four and lies between the limits of 100 and 10000, so the width is
    // kept and the height stays 1024.
    dlg.vSetClientSize(2048, 1024);
    // Rows of 4096 bytes, 1024 of them, twice: 8 MB.
    EXPECT_EQ(dlg.nGetMegabytes(), 8);
}
} // namespace kv_panelscenetest
