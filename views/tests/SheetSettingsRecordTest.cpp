// The settings record of a cassette drawing sheet in the project file: its
// fields in their stored order at every format that changes it, read back
// into a record that had other values, and the document's default record.
#include <gtest/gtest.h>

#include <vector>

#include "app/KapDoc.h"
#include "app/ProjectFileHead.h"
#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/AfxArchive.h"
#include "views/CassettePaperSpaceSettings.h"

namespace
{
const GUID guidExtra{0x0badcafe, 0x1234, 0x5678, {9, 8, 7, 6, 5, 4, 3, 2}};

// Every stored field away from its default, each view settings part with
// values of its own so that parts in another order give other bytes.
CCassettePaperSpaceSettings Filled()
{
    CCassettePaperSpaceSettings s;
    s.m_strDrawingFile = "Frame.dxf";
    s.m_nPaperSize = 9;
    s.m_bLandscape = false;
    s.m_strArrangementName = "Line 2";
    s.m_CassetteView.m_bTrussMarks = true;
    s.m_CassetteView.m_bViewportFlag = false;
    s.m_CassetteView.m_nNumber1 = 7;
    s.m_CassetteView.m_nNumber2 = 300;
    s.m_CassetteView.m_bDiagonalDims = true;
    s.m_CassetteView.m_bSwitch7 = true;
    s.m_ProfileView.m_bHorizontalOverall = true;
    s.m_ProfileView.m_bMetalWebJoists = false;
    s.m_DeckingView.m_bListCaption = true;
    s.m_DeckingView.m_nListKind = 3;
    s.m_DeckingView.m_bShowFlag5 = true;
    s.m_PanelTypes.SetFlag(1, false);
    s.m_PanelTypes.SetFlag(3, false);
    CPaperSpacePanel panel(ePanelDecking, guidExtra);
    static_cast<CDeckingViewSettings*>(panel.m_pSettings.get())->m_nListKind = 2;
    s.m_aPanels.push_back(panel);
    return s;
}

// The record as the project file lays it out at a format, field by field.
void vWriteLayout(CArchive& ar, int nFormat, CCassettePaperSpaceSettings& s)
{
    if (nFormat < 546)
        return;
    ar << s.m_strDrawingFile;
    if (nFormat >= 547)
        ar << (int)s.m_nPaperSize;
    if (nFormat >= 549)
        ar << s.m_bLandscape << s.m_strArrangementName;
    s.m_CassetteView.Serialize(ar, nFormat, 1);
    s.m_ProfileView.Serialize(ar, nFormat, 0);
    s.m_CassetteView.Serialize(ar, nFormat, 2);
    s.m_DeckingView.Serialize(ar, nFormat, 0);
    s.m_CassetteView.Serialize(ar, nFormat, 3);
    if (nFormat >= 569) {
        ar << (int)s.m_aPanels.size();
        for (CPaperSpacePanel& panel : s.m_aPanels)
            panel.Serialize(ar, nFormat);
    }
    if (nFormat >= 549)
        vSerializeBitFlags(ar, s.m_PanelTypes);
}

TEST(SheetSettingsRecord, TheRecordIsStoredInItsLayoutAndReadBackAtEveryFormat)
{
    CKapDoc doc;
    const short aFormats[] = {545, 546, 547, 548, 549, 568, 569, CRProjectFileHead::nCurrentFormat};
    for (const short nFormat : aFormats) {
        CCassettePaperSpaceSettings record = Filled();
        const std::vector<BYTE> aStored =
            aStoreInDoc(doc, nFormat, [&](CArchive& ar) { record.vSerializeSettings(ar, nFormat); });
        CCassettePaperSpaceSettings layout = Filled();
        const std::vector<BYTE> aLayout = aStoreInDoc(doc, nFormat, [&](CArchive& ar) { vWriteLayout(ar, nFormat, layout); });
        EXPECT_EQ(aStored, aLayout) << nFormat;
        // The document's own record is the same record at the project's format.
        CCassettePaperSpaceSettings docRecord = Filled();
        EXPECT_EQ(aStoreInDoc(doc, nFormat, [&](CArchive& ar) { docRecord.Serialize(ar); }), aStored) << nFormat;

        // Read into a record that holds other values and two panels of its
        // own: what the format holds comes back, the rest stays.
        CCassettePaperSpaceSettings loaded;
        loaded.m_aPanels.push_back(CPaperSpacePanel(ePanelCassette, GUID{}));
        loaded.m_aPanels.push_back(CPaperSpacePanel(ePanelProfile, GUID{}));
        std::vector<BYTE> aBytes = aStored;
        EXPECT_TRUE(bLoadFromDoc(doc, nFormat, aBytes, [&](CArchive& ar) { loaded.vSerializeSettings(ar, nFormat); }))
            << nFormat;
        const bool bRecord = nFormat >= 546;
        EXPECT_EQ(loaded.m_strDrawingFile, bRecord ? "Frame.dxf" : "") << nFormat;
        EXPECT_EQ(loaded.m_nPaperSize, nFormat >= 547 ? 9 : 12) << nFormat;
        EXPECT_EQ(loaded.m_bLandscape, nFormat < 549) << nFormat;
        EXPECT_EQ(loaded.m_strArrangementName, nFormat >= 549 ? "Line 2" : "") << nFormat;
        EXPECT_EQ(loaded.m_CassetteView.m_bTrussMarks, bRecord) << nFormat;
        EXPECT_EQ(loaded.m_CassetteView.m_bViewportFlag, !bRecord) << nFormat;
        EXPECT_EQ(loaded.m_CassetteView.m_nNumber2, bRecord ? 300 : 0) << nFormat;
        EXPECT_EQ(loaded.m_CassetteView.m_bSwitch7, bRecord) << nFormat;
        EXPECT_EQ(loaded.m_ProfileView.m_bMetalWebJoists, !bRecord) << nFormat;
        EXPECT_EQ(loaded.m_DeckingView.m_nListKind, bRecord ? 3 : 0) << nFormat;
        EXPECT_EQ(loaded.m_DeckingView.m_bShowFlag5, bRecord) << nFormat;
        EXPECT_EQ(loaded.m_PanelTypes.IsFlagSet(3), nFormat < 549) << nFormat;
        EXPECT_TRUE(loaded.m_PanelTypes.IsFlagSet(4)) << nFormat;
        if (nFormat >= 569) {
            ASSERT_EQ(loaded.m_aPanels.size(), 1u) << nFormat;
            EXPECT_TRUE(IsEqualGUID(loaded.m_aPanels[0].m_guid, guidExtra)) << nFormat;
            EXPECT_EQ(loaded.m_aPanels[0].m_nType, ePanelDecking) << nFormat;
            const auto* pDecking = dynamic_cast<const CDeckingViewSettings*>(loaded.m_aPanels[0].m_pSettings.get());
            ASSERT_NE(pDecking, nullptr) << nFormat;
            EXPECT_EQ(pDecking->m_nListKind, 2) << nFormat;
        } else
            EXPECT_EQ(loaded.m_aPanels.size(), 2u) << nFormat;
    }
}

} // namespace
