// The drawing-options sheet: the pages of each mode in their order, the
// page used last shared by both modes, and pages of the other mode never
// made into windows.
#include "DialogsTestSupport.h"

#include "app/KapDoc.h"
#include "dialogs/RDrawAlt.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/AppFlags.h"
#include "project/RLightSettings.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "view3d/RColorTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sheet, light settings and colour table use state that outlasts a test, so SetUp puts it in a
// known condition and TearDown undoes it.
class DrawAltTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
        CRAppFlags::pInstance()->vLoad();
        vFreeColorTable();
        // Keeps a copy of the shared light settings, which TearDown writes back.
        m_light = *pGetLightSettings();
        m_mode.vSetDefaults();
        m_doc.m_nFormatVersion = 600;
        vSetForcedDoc(&m_doc);
        // The start page is static and would otherwise carry over from the test before.
        CRDrawAlt::s_nStartPage = 0;
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        *pGetLightSettings() = m_light;
        vFreeColorTable();
        DialogsTest::TearDown();
    }
    // Reads the template numbers from the page records, not from windows, so it still works after
    // DoModal has closed the sheet.
    static std::vector<UINT> Templates(const CRDrawAlt& sheet)
    {
        std::vector<UINT> an;
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            an.push_back(sheet.GetPage(i)->m_psp.nTemplateId);
        return an;
    }
    CKapDoc m_doc;
    CRShowMode m_mode;
    CRLightSettings m_light;
};

TEST_F(DrawAltTest, EachModeShowsItsPagesInOrderAndReopensOnThePageUsedLast)
{
    {
        CRDrawAlt sheet("Drawing preferences", &m_mode);
        // The sheet is answered under the template number of its first page: 241 here, 345 in 3D
        // mode.
        CKvTestDriver::AnswerDialog(241, [&](CKvDialogScript& s) {
            EXPECT_EQ(sheet.GetActiveIndex(), 0);
            sheet.SetActivePage(2);
            s.Ok();
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(Templates(sheet), (std::vector<UINT> {241, 237, 403, 3018}));
        EXPECT_EQ(sheet.m_page3D.GetSafeHwnd(), nullptr);
        EXPECT_EQ(sheet.m_pageLight.GetSafeHwnd(), nullptr);
        EXPECT_FALSE(sheet.m_pageTralvek.m_b3D);
        EXPECT_STREQ(sheet.m_pageTralvek.m_psp.pszTitle, "Cassette");
    }
    EXPECT_EQ(CRDrawAlt::s_nStartPage, 2);
    CRDrawAlt sheet("3D view", &m_mode);
    // The mode decides which pages are added, so it is set before DoModal. A sheet left as
    // constructed shows the drawing pages.
    sheet.m_nMode = CRDrawAlt::nMode3D;
    // No page has index -1, so the check below also fails if the script never ran.
    int nShown = -1;
    CKvTestDriver::AnswerDialog(345, [&](CKvDialogScript& s) {
        nShown = sheet.GetActiveIndex();
        s.Cancel();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(Templates(sheet), (std::vector<UINT> {345, 348, 589, 3018}));
    EXPECT_EQ(nShown, 2);
    EXPECT_TRUE(sheet.m_pageTralvek.m_b3D);
}

TEST_F(DrawAltTest, OkWritesTheEditedRecordAndCancelLeavesIt)
{
    // Runs the same click with both endings. The record is reset at the top, so the first pass
    // leaves nothing behind for the second.
    for (int nResult : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nResult);
        m_mode.vSetDefaults();
        m_mode.vSetFlag(38, 0);
        // Copied after flag 38 is cleared, so it is exactly the record the sheet starts from.
        const CRShowMode before(m_mode);
        CRDrawAlt sheet("3D view", &m_mode);
        sheet.m_nMode = CRDrawAlt::nMode3D;
        CKvTestDriver::AnswerDialog(345, [&](CKvDialogScript& s) {
            s.Click(1473);  // bracing
            nResult == IDOK ? s.Ok() : s.Cancel();
        });
        EXPECT_EQ(sheet.DoModal(), nResult);
        EXPECT_EQ(m_mode.uGetFlag(38), nResult == IDOK ? 1u : 0u);
        EXPECT_EQ(sheet.m_page3D.m_bChanged, nResult == IDOK);
        CRShowMode expected(before);
        if (nResult == IDOK)
            expected.vSetFlag(38, 1);
        // Compares the whole record, so OK may change flag 38 and nothing else, and Cancel nothing
        // at all.
        EXPECT_TRUE(m_mode.bIdentical(expected));
    }
}

} // namespace
