// The information about the object under the pointer: what each kind shows,
// the items kept in the INI in both of their stored forms, and the settings
// dialog handing its ticks back.
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RInfoSettings.h"
#include "project/RInfoSettingsDlg.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class InfoSettingsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Uninstall();
        RuntimeDrivesTest::TearDown();
    }
    std::filesystem::path AppIni() const { return m_root / "drives" / "c" / "settings" / "KapViewer.ini"; }
};

TEST_F(InfoSettingsTest, AWallShowsItsTypeAndOneHeightUnlessItsEndsDiffer)
{
    CKapDoc doc;
    CRWallType type;
    type.m_strName = "Outer 300";
    const struct
    {
        double dEnd;
        const char* pszText;
    } aCases[] = {{2400.0, "Outer 300, Z: 2400"}, {2450.0, "Outer 300, Z: 2400/2450"}, {2400.05, "Outer 300, Z: 2400"}};
    for (const auto& c : aCases)
    {
        CRWall wall;
        wall.vSetDefaults();
        wall.pWallType = &type;
        wall.vSetZ(0, CRWall::LEVEL_UPPER, 2400.0);
        wall.vSetZ(1, CRWall::LEVEL_UPPER, c.dEnd);
        CRInfoSettings settings;
        CString strText;
        settings.vGetInfoText(&wall, 2, strText);
        EXPECT_STREQ(strText, c.pszText) << c.dEnd;
    }
}

TEST_F(InfoSettingsTest, AnObjectWithoutInformationAddsNothing)
{
    CRInfoSettings settings;
    CRWall wall;
    CString strText = "kept";
    settings.vGetInfoText(&wall, 7, strText);
    EXPECT_STREQ(strText, "kept");
    settings.vGetInfoText(nullptr, 2, strText);
    EXPECT_STREQ(strText, "kept");
}

TEST_F(InfoSettingsTest, ATrussWithoutDesignFileShowsItsMarkQuantityAndCatalogueType)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    CRTruss truss(&doc, 0);
    truss.m_strMark = "T7";
    truss.m_nDesignState = 0;
    CRInfoSettings settings;
    for (int i = 0; i < CRInfoSettings::nItemCount(CRInfoSettings::KIND_TRUSS); ++i)
        settings.vSetShow(CRInfoSettings::KIND_TRUSS, i, i == 1 || i == 2);
    CString strText;
    settings.vGetInfoText(&truss, 4, strText);
    const CString strType = doc.pGetFormats()->GetTypeName(truss.m_Type.m_nFamily, truss.m_Type.m_nVariant);
    EXPECT_STREQ(strText, strType.IsEmpty() ? CString("T7") : "T7, " + strType) << "the catalogue names the type";
    EXPECT_STREQ(settings.strItemText(&truss, CRInfoSettings::KIND_TRUSS, 10), "") << "design failure says nothing here";
    vSetForcedDoc(nullptr);
}

TEST_F(InfoSettingsTest, TheStoredPairsOverrideOnlyTheItemsTheyName)
{
    WriteHostFile(AppIni(), "[InfoSettings]\r\nTruss=0:0,1:1,5:1,99:1,bad\r\n");
    CRInfoSettings defaults;
    CRInfoSettings settings;
    settings.vLoad();
    EXPECT_FALSE(settings.bGetShow(CRInfoSettings::KIND_TRUSS, 0));
    EXPECT_TRUE(settings.bGetShow(CRInfoSettings::KIND_TRUSS, 1));
    EXPECT_TRUE(settings.bGetShow(CRInfoSettings::KIND_TRUSS, 5));
    for (int i : {2, 3, 4, 6, 7, 8, 12, 13, 17})
        EXPECT_EQ(settings.bGetShow(CRInfoSettings::KIND_TRUSS, i), defaults.bGetShow(CRInfoSettings::KIND_TRUSS, i))
            << i;
}

TEST_F(InfoSettingsTest, TheOlderListHidesTheFirstItemsAndTheNextSaveReplacesIt)
{
    WriteHostFile(AppIni(), "[InfoSettings]\r\nTrussShow=1,5\r\nWall=0:1,1:0\r\n");
    CRInfoSettings defaults;
    CRInfoSettings settings;
    settings.vLoad();
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(settings.bGetShow(CRInfoSettings::KIND_TRUSS, i), i == 1 || i == 5) << i;
    for (int i = 13; i <= 18; ++i)
        EXPECT_EQ(settings.bGetShow(CRInfoSettings::KIND_TRUSS, i), defaults.bGetShow(CRInfoSettings::KIND_TRUSS, i))
            << i;
    EXPECT_FALSE(settings.bGetShow(CRInfoSettings::KIND_WALL, 1));
    settings.vSave();
    const std::string strIni = ReadHostFile(AppIni());
    EXPECT_EQ(strIni.find("TrussShow"), std::string::npos);
    EXPECT_NE(strIni.find("Truss=0:0,1:1,2:0,3:0,4:0,5:1,6:0,7:0,8:0,9:0,10:0,11:0,12:0,13:1,"), std::string::npos)
        << strIni;
    EXPECT_NE(strIni.find("Wall=0:1,1:0\r\n"), std::string::npos) << strIni;
    EXPECT_NE(strIni.find("Roof=0:1,1:1,2:1,3:1,4:1,5:1\r\n"), std::string::npos) << strIni;
}

TEST_F(InfoSettingsTest, TheDialogListsTheOfferedItemsAndOkTakesTheTicksAndTheSize)
{
    CRInfoSettings settings;
    int nSize = 40;
    const bool bWallTypeBefore = settings.bGetShow(CRInfoSettings::KIND_WALL, 0);
    int nRows = 0;
    for (int nResult : {IDCANCEL, IDOK})
    {
        CKvTestDriver::AnswerDialog(CRInfoSettingsDlg::IDD, [&](CKvDialogScript& s) {
            auto* pDlg = dynamic_cast<CRInfoSettingsDlg*>(s.GetDialog());
            ASSERT_NE(pDlg, nullptr);
            nRows = pDlg->m_tree.GetItemCount();
            CSuperGridCtrl::CTreeItem* pRow = pDlg->m_tree.pFindRow(CRInfoSettings::KIND_WALL, 0);
            ASSERT_NE(pRow, nullptr);
            ASSERT_GE(pRow->nRow, 0);
            pDlg->m_tree.SetCheck(pRow->nRow, !bWallTypeBefore);
            EXPECT_EQ(pDlg->m_tree.pFindRow(CRInfoSettings::KIND_TRUSS, 10), nullptr) << "not offered";
            static_cast<CSliderCtrl*>(pDlg->GetDlgItem(CRInfoSettingsDlg::IDC_SIZE))->SetPos(75);
            if (nResult == IDOK)
                s.Ok();
            else
                s.Cancel();
        });
        CRInfoSettingsDlg dlg(settings, nSize);
        EXPECT_EQ(dlg.DoModal(), nResult);
        EXPECT_EQ(settings.bGetShow(CRInfoSettings::KIND_WALL, 0), nResult == IDOK ? !bWallTypeBefore : bWallTypeBefore);
        EXPECT_EQ(nSize, nResult == IDOK ? 75 : 40);
    }
    // The root, three groups with 14 + 2 + 6 items, bracing and load lines.
    EXPECT_EQ(nRows, 1 + 3 + 14 + 2 + 6 + 2);
}
} // namespace
