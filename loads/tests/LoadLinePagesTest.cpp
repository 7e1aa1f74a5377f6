// The load-line and roving-load pages of the drawing preferences on their
// real templates, with the defaults records they edit and their stored
// forms: values shown in the project's force unit, OK writing exactly the
// fields, Cancel none, and the roving load's redesign threshold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/KapDoc.h"
#include "drawing/RUserLineType.h"
#include "loads/RHoistLoadData.h"
#include "loads/RHoistLoadDefaults.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RHoistLoadPref.h"
#include "loads/RRovingLoadPref.h"
#include "loads/RTimeCaseAr.h"
#include "loads/RTrussAuxData.h"
#include "loads/RUnit.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/AppFlags.h"
#include "truss/Truss.h"
#include "loads/tests/LoadsTestSupport.h"

namespace
{
// Puts the fields of a hoist record into one tuple, so that a whole record is compared at once.
// The strings are copied, so a tuple taken before an edit keeps the old values. The order matters:
// the tests below address fields by position (2 is the mark, 6 the horizontal mark position) and
// write out a full tuple of expected values.
auto HoistValues(const CRHoistLoadDefaults& d)
{
    return std::make_tuple(d.m_nLineType, d.m_nThickness, std::string(d.m_strMark), d.m_Load.m_dDead,
                           d.m_Load.m_dLive, d.m_Load.m_dThird, d.m_nMarkHorz, d.m_nMarkVert, d.m_nType,
                           d.m_dTextHeight, std::string(d.m_strFont), d.m_dShareFactor, d.m_dParallelSpacing,
                           d.m_Color.bUse, d.m_Color.crColor);
}

// Returns what a record writes for the given format number, so that tests can check the exact
// length and feed the bytes back through vReadBack.
template <class Record>
std::vector<BYTE> StoredBytes(Record& record, int nFormat)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar, nFormat);
        // The archive buffers its output; until it is closed the file may be shorter than what was
        // written, and the length taken below would be wrong.
        ar.Close();
    }
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    // Writing left the file position at the end, so reading from there would give nothing.
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    return aBytes;
}

// The bytes are taken by value because the memory file works directly on the buffer it is given:
// the copy lives until the archive and the file are gone. The format has to be the one the bytes
// were stored with, as the bytes themselves are not asked for it.
template <class Record>
void vReadBack(std::vector<BYTE> aBytes, Record& record, int nFormat)
{
    CMemFile in(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&in, CArchive::load);
    record.Serialize(ar, nFormat);
}

class LoadLinePagesTest : public LoadsPageTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the loop already uses its document. The four line
        // types go with the page test that picks position 3 for the line type.
        LoadsPageTest::SetUp();
        for (int i = 0; i < 4; ++i)
            m_doc->pGetLineTypeAr()->Add(new CRUserLineType(1, 10 + i, 5, 0));
    }
    // Shows one page alone in a property sheet and lets the script fn operate it. The result of
    // DoModal is returned, and the record can be inspected afterwards. The script has to end with
    // Ok or Cancel, otherwise the modal sheet stays open.
    template <class Page, class Record>
    int RunPage(UINT nTemplate, Record* pRecord, std::function<void(CKvDialogScript&)> fn)
    {
        Page page(pRecord);
        CPropertySheet sheet("Load");
        sheet.AddPage(&page);
        // The answer is registered before DoModal, which does not return until the dialog has been
        // closed.
        CKvTestDriver::AnswerDialog(nTemplate, std::move(fn));
        const int nResult = (int)sheet.DoModal();
        // The page is a local, so its change flag is copied out here for the test. Clearing it
        // first keeps the result of an earlier run from showing through, and if constexpr leaves
        // the member access out for other page types.
        m_bRovingChanged = false;
        if constexpr (std::is_same_v<Page, CRRovingLoadPref>)
            m_bRovingChanged = page.m_bLoadChanged;
        return nResult;
    }
    bool m_bRovingChanged = false;
};
}

TEST(HoistLoadDefaults, StoredFormByFormat)
{
    CRHoistLoadDefaults d;
    d.m_Load = {1500.0, 2500.0, 700.0};
    d.m_nLineType = 3;
    d.m_strFont = "Tahoma";
    d.m_nType = 2;
    d.m_dTextHeight = 3.5;
    d.m_dShareFactor = 0.75;
    d.m_dParallelSpacing = 450.0;
    d.m_Color.vSet(RGB(1, 2, 3));
    d.m_strMark = "T#%";
    d.m_nMarkHorz = 2;

    // Moving load, type and thickness, font and reserved value, height,
    // type, spacing, an ignored 0 and the factor, the colour record.
    const std::vector<BYTE> aCurrent = StoredBytes(d, 600);
    // The load takes three doubles (24), type and thickness 8, and "Tahoma" 7: one length byte and
    // six characters. With the reserved value 2, height 8, type 2, spacing 8, the ignored 0 with
    // 4, the factor 8 and the colour record 7 this makes 78 bytes.
    EXPECT_EQ(aCurrent.size(), 24u + 8 + 7 + 2 + 8 + 2 + 8 + 4 + 8 + 7);
    CRHoistLoadDefaults back;
    vReadBack(aCurrent, back, 600);
    // The mark template and mark positions are not stored.
    auto expected = HoistValues(d);
    // Positions 2 and 6 are the mark and its horizontal position. They were set to "T#%" and 2,
    // but a record read back keeps what its constructor gave it, "H%" and 1.
    std::get<2>(expected) = "H%";
    std::get<6>(expected) = 1;
    EXPECT_EQ(HoistValues(back), expected);

    // Before 366 the whole record falls back to its built-in values.
    CRHoistLoadDefaults old;
    vReadBack(StoredBytes(d, 365), old, 365);
    EXPECT_EQ(HoistValues(old), HoistValues(CRHoistLoadDefaults()));

    // Before 330 a second pair of doubles follows the load and neither font
    // nor height is stored; before 344 the third value is missing.
    EXPECT_EQ(StoredBytes(d, 329).size(), 16u + 16 + 8 + 4 + 8);
    // The load stands at the front of the record, so it can be read alone from the start of the
    // bytes.
    std::vector<BYTE> aOld = StoredBytes(d, 329);
    CMemFile in(aOld.data(), (UINT)aOld.size());
    CArchive ar(&in, CArchive::load);
    CRMovingLoad load;
    // A value the stored form cannot contain: if it is still 123 after reading, format 329 left
    // the third value untouched instead of clearing it.
    load.m_dThird = 123.0;
    load.Serialize(ar, 329);
    EXPECT_EQ(load.m_dDead, 1500.0);
    EXPECT_EQ(load.m_dThird, 123.0);
}

TEST(RovingLoadDefaults, DefaultsAndStoredForm)
{
    CRRovingLoadDefaults d;
    EXPECT_EQ(std::string(d.m_strMark), "H");
    EXPECT_EQ(d.m_dMaxSpacing, 600.0);
    d.m_strMark = "R";
    d.m_Load.m_dDead = 900.0;
    d.m_dMaxSpacing = 750.0;
    const std::vector<BYTE> aBytes = StoredBytes(d, 600);
    // Three doubles for the load, a length byte and one character for "R", and a double for the
    // spacing: 34 bytes.
    EXPECT_EQ(aBytes.size(), 24u + 2 + 8);
    CRRovingLoadDefaults back;
    vReadBack(aBytes, back, 600);
    EXPECT_EQ(std::string(back.m_strMark), "R");
    EXPECT_EQ(back.m_Load.m_dDead, 900.0);
    EXPECT_EQ(back.m_dMaxSpacing, 750.0);
}

// The size of the change counts, not its direction: 2000 to 2000.5 is too small, and so is 600 to
// 599.2 with 0.8, while 600 to 599 is enough.
TEST(RovingLoadDefaults, RedesignFromAChangeOfNineTenths)
{
    const struct
    {
        double dOld, dNew;
        bool bChanged;
    } cases[] = {{2000.0, 2000.5, false}, {2000.0, 2001.0, true}, {2000.0, 2000.9, true}, {600.0, 599.2, false},
                 {600.0, 599.0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(bRovingLoadChanged(c.dOld, c.dNew), c.bChanged) << c.dOld << " -> " << c.dNew;
}

TEST_F(LoadLinePagesTest, HoistPageShowsTheDefaultsInTheProjectUnit)
{
    for (int nUnit : {0, 1})
    {
        SCOPED_TRACE(nUnit);
        // Unit 0 shows kilonewtons and unit 1 newtons. The record itself stays in newtons, so the
        // same live load of 500 appears as "0.5" and then as "500".
        m_doc->pGetUnit()->vSetUnit(0, nUnit);
        RunPage<CRHoistLoadPref>(919, m_doc->pGetHoistLoadData(), [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(1775), "H%");
            EXPECT_EQ(s.GetCount(1167), 3);
            EXPECT_EQ(s.GetItemText(1167, s.GetSelection(1167)), "Centre");
            EXPECT_EQ(s.GetItemText(1169, s.GetSelection(1169)), "Above");
            EXPECT_EQ(s.GetCount(1924), 3);
            EXPECT_EQ(s.GetItemText(1924, s.GetSelection(1924)), "Stationary");
            EXPECT_EQ(s.GetItemText(1924, 2), "Stationary + moving");
            EXPECT_EQ(s.GetText(1000), "1.0");
            EXPECT_EQ(s.GetText(1001), "600");
            EXPECT_EQ(s.GetText(1091), "2");
            EXPECT_EQ(s.GetSelection(1188), 1);
            EXPECT_EQ(s.GetSelection(1113), 3);
            EXPECT_EQ(nCheck(s, 1796), (UINT)BST_CHECKED);
            EXPECT_TRUE(s.IsEnabled(1481));
            if (nUnit == 0)
            {
                EXPECT_EQ(s.GetText(1272), "&Live (kN/m):");
                EXPECT_EQ(s.GetText(1273), "&Dead (kN):");
                EXPECT_EQ(s.GetText(1274), "&Live (kN):");
                EXPECT_EQ(s.GetText(1851), "0.4");
                EXPECT_EQ(s.GetText(1852), "0.4");
                EXPECT_EQ(s.GetText(1853), "0.5");
            }
            else
            {
                EXPECT_EQ(s.GetText(1272), "&Live (N/m):");
                EXPECT_EQ(s.GetText(1273), "&Dead (N):");
                EXPECT_EQ(s.GetText(1853), "500");
            }
            // The box starts checked, so one click clears it and must disable the control that
            // depends on it. Cancelling afterwards leaves the record as it was for the pass with
            // the other unit.
            s.Click(1796);
            EXPECT_FALSE(s.IsEnabled(1481));
            s.Cancel();
        });
    }
}

TEST_F(LoadLinePagesTest, HoistPageOkWritesEveryFieldCancelNone)
{
    for (int nResult : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nResult);
        CRHoistLoadDefaults* pDefaults = m_doc->pGetHoistLoadData();
        // Both passes start from the built-in values, so neither depends on what the other wrote.
        pDefaults->vSetDefaults();
        const auto before = HoistValues(*pDefaults);
        CString strFace;
        RunPage<CRHoistLoadPref>(919, pDefaults, [&](CKvDialogScript& s) {
            s.SetText(1775, "T#%");
            s.Select(1167, 2);
            s.Select(1169, 1);
            s.Select(1924, 1);
            // A decimal comma is accepted as well as a point: "0,8" is stored as 0.8.
            s.SetText(1000, "0,8");
            s.SetText(1001, "450");
            // These three fields are the third, dead and live values, in kilonewtons. OK turns
            // them into 1250, 2000 and 3500 newtons; the expected tuple lists them as dead, live,
            // third.
            s.SetText(1851, "1.25");
            s.SetText(1852, "2");
            s.SetText(1853, "3.5");
            s.SetText(1091, "3");
            // The font list depends on the system, so the test takes whatever face comes first and
            // remembers its name for the comparison.
            strFace = s.GetItemText(1566, 0);
            s.Select(1566, 0);
            s.Select(1188, 3);
            s.Select(1113, 1);
            s.Click(1796);
            if (nResult == IDOK)
                s.Ok();
            else
                s.Cancel();
        });
        // Clearing the colour box only switches the use of the colour off; the colour value 255
        // stays in the record.
        if (nResult == IDCANCEL)
            EXPECT_EQ(HoistValues(*pDefaults), before);
        else
            EXPECT_EQ(HoistValues(*pDefaults),
                      std::make_tuple(3, 1, std::string("T#%"), 2000.0, 3500.0, 1250.0, (short)2, (short)1, (short)1,
                                      3.0, std::string(strFace), 0.8, 450.0, false, (COLORREF)255));
    }
}

TEST_F(LoadLinePagesTest, RovingPageStoresNewtonsAndReportsADesignChange)
{
    CRRovingLoadDefaults* pDefaults = m_doc->pGetRovingLoadData();
    // Designed trusses, the first with a roving load.
    CRTruss carried, roving, plain;
    // A truss with this flag is one that a changed roving load concerns; plain goes without it and
    // must keep its state.
    roving.m_bRovingLoad = 1;
    // The roving truss rests on another, which then carries the moving load too.
    roving.pGetAuxData()->m_aCarriers.Add({&carried, 0});
    // The link is entered on both sides: roving names its carrier, and carried lists roving as
    // incoming. The carrier is not put into the truss array, so these entries are what ties it to
    // the others.
    CRTransferData incoming;
    incoming.m_pObject = &roving;
    carried.pGetAuxData()->m_aIncoming.Add(incoming);
    // A changed load sends the whole mark back to design.
    roving.m_strMark = "R1";
    plain.m_strMark = "P1";
    carried.m_strMark = carried.m_strDesignName = "C1";
    roving.m_Pnt[1] = CGPoint(6000, 0);
    plain.m_Pnt[0] = CGPoint(0, 3000);
    plain.m_Pnt[1] = CGPoint(6000, 3000);
    m_doc->pGetTrussAr()->Add(&roving);
    m_doc->pGetTrussAr()->Add(&plain);
    // Entered in kilonewtons against a stored 2000 N: "2.0005" changes the load by 0.5 N, below
    // the redesign threshold, and "2.001" by 1 N, above it.
    const struct
    {
        const char* pszDead;
        double dStored;
        bool bChanged;
    } cases[] = {{"2.0005", 2000.5, false}, {"2.001", 2001.0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszDead);
        // The load, the mark and the design states are set anew in each pass, because the pass
        // before has overwritten them.
        pDefaults->m_Load.m_dDead = 2000.0;
        pDefaults->m_strMark = "H";
        roving.m_nDesignState = 2;
        plain.m_nDesignState = 2;
        carried.m_nDesignState = 2;
        RunPage<CRRovingLoadPref>(3014, pDefaults, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(1775), "H");
            EXPECT_EQ(s.GetText(1852), "2");
            EXPECT_EQ(s.GetText(1853), "0.5");
            EXPECT_EQ(s.GetText(1000), "600");
            EXPECT_EQ(s.GetText(1273), "&Dead (kN):");
            EXPECT_TRUE(s.IsVisible(1000));
            s.SetText(1775, "R");
            s.SetText(1852, c.pszDead);
            s.Ok();
        });
        // The edited values are stored even when the change is too small to call for a new design.
        EXPECT_EQ(std::string(pDefaults->m_strMark), "R");
        EXPECT_DOUBLE_EQ(pDefaults->m_Load.m_dDead, c.dStored);
        EXPECT_EQ(pDefaults->m_Load.m_dLive, 500.0);
        EXPECT_EQ(pDefaults->m_dMaxSpacing, 600.0);
        EXPECT_EQ(m_bRovingChanged, c.bChanged);
        // State 2 falls back to 1 for the truss with the roving load and for its carrier, but only
        // when the load changed enough.
        EXPECT_EQ(roving.m_nDesignState, c.bChanged ? 1 : 2);
        EXPECT_EQ(plain.m_nDesignState, 2);
        EXPECT_EQ(carried.m_nDesignState, c.bChanged ? 1 : 2);
        if (!c.bChanged)
            continue;
        // The truss's roving line was made again with the new load.
        CRHoistLoadLineAr& aRoving = *m_doc->pGetRovingLoadLineAr();
        ASSERT_EQ(aRoving.GetSize(), 1);
        auto* pLine = dynamic_cast<CRRovingLoadLine*>(aRoving.pGetAt(0));
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(pLine->pGetOwner(), &roving);
        ASSERT_GT(pLine->GetRovingData().GetSize(), 0);
        EXPECT_DOUBLE_EQ(pLine->GetRovingData()[0]->m_dMovingDead, 2001.0);
    }
    // The trusses are locals of this test and the roving lines point to them. The lines are
    // therefore deleted and their array emptied, and the truss array lets go of its entries,
    // before the trusses are destroyed.
    m_doc->pGetTimeCaseAr()->vDeleteAll();
    for (INT_PTR i = 0; i < m_doc->pGetRovingLoadLineAr()->GetSize(); ++i)
        delete m_doc->pGetRovingLoadLineAr()->pGetAt(i);
    m_doc->pGetRovingLoadLineAr()->RemoveAll();
    m_doc->pGetTrussAr()->RemoveAll();
}

TEST_F(LoadLinePagesTest, HoistDesignModeHidesTheMaximumSpacing)
{
    // Flags are addressed by index. This ties 22 to its key, so that a shifted table fails here
    // and not in the cases below with a misleading result.
    ASSERT_EQ(std::string(CRAppFlags::pGetDef(22)->pszKey), "HoistDesign2021");
    const struct
    {
        bool bFlag, bMark, bHidden;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    // The mode needs both the application flag and the document's truss list flag; either one
    // alone leaves the spacing field and the control 1193 visible.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bFlag << c.bMark);
        CRAppFlags::pInstance()->vSet(22, c.bFlag);
        m_doc->vSetTrussListFlag(c.bMark);
        EXPECT_EQ(bUseHoistDesign2021(), c.bHidden);
        const double dBefore = m_doc->pGetRovingLoadData()->m_dMaxSpacing;
        RunPage<CRRovingLoadPref>(3014, m_doc->pGetRovingLoadData(), [&](CKvDialogScript& s) {
            EXPECT_EQ(s.IsVisible(1000), !c.bHidden);
            EXPECT_EQ(s.IsVisible(1193), !c.bHidden);
            s.Cancel();
        });
        EXPECT_EQ(m_doc->pGetRovingLoadData()->m_dMaxSpacing, dBefore);
    }
    // With no document the mode is off, and asking must still work. The fixture's document is put
    // back afterwards for the teardown.
    vSetForcedDoc(nullptr);
    EXPECT_FALSE(bUseHoistDesign2021());
    vSetForcedDoc(m_doc.get());
}
