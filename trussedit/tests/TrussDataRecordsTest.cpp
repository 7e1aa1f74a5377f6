// The dormer, floor-truss and rim-joist records: design-file sections,
// common values of the property pages, rim-joist links and stored forms.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"
#include "loads/RTrussAuxData.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/RDimensions.h"
#include "trussdata/TrussType.h"
#include "trussprops/RPricing.h"

namespace
{

// Checks the dormer, floor-truss and rim-joist records in three ways: the design-file sections
// they write, the comparisons and links between records, and what survives storing in a given
// format. The section tests write to m_strFile and compare the text that Section gathers from it.
// The format tests store with aStoreInDoc, load into a new object with bLoadFromDoc, and use
// formats on both sides of a change. Values are mostly chosen to differ from the defaults, so that
// a lost one shows.
class TrussDataRecords : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        std::filesystem::create_directories(DrivePath("d/jobs"));
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    std::string Section(const char* pszSection) const
    {
        // Each key of the section as "key=value;".
        std::string str;
        // The result follows the order of this list, not that of the file, and a key that is not
        // listed goes unnoticed. A new key in one of these sections must be added here for the
        // comparisons to cover it.
        for (const char* pszKey : {"Cheek", "Size", "Overhang", "Setback", "Spacing", "Height", "BayLengthFix",
                                   "BayLengthMax", "BayLengthType", "VerticalsLim", "Direction", "InsideHeelVertical"})
        {
            const CString strValue = strGetProfileString(pszSection, pszKey, "?", m_strFile);
            // Absent keys are left out, so an expected text also states which keys must not be
            // written.
            if (strValue != "?")
                str += std::string(pszKey) + "=" + (LPCTSTR)strValue + ";";
        }
        return str;
    }
    CKapDoc m_doc;
    const CString m_strFile = "D:\\jobs\\T1.zqi";
};

TEST_F(TrussDataRecords, DormerSectionsWriteSizesOnlyWithACheek)
{
    CRTruss truss(&m_doc, nGetFlatTypeIndex(0, 6));
    // The truss's own entries are removed so that the two sizes added next, 145 and 170, are the
    // ones the dormer section finds.
    truss.m_Dimensions.vRemoveAll();
    truss.m_Dimensions.vAddEntry(1, 0, 145, "C24", 0, 0, "");
    truss.m_Dimensions.vAddEntry(3, 0, 170, "C24", 0, 0, "");
    CRDormerData plain;
    EXPECT_FALSE(plain.bHasCheek());
    EXPECT_DOUBLE_EQ(plain.m_dSpacing, -1.0);
    // The side argument selects the section: 0 writes DormerRight, 1 writes DormerLeft.
    plain.vWriteDesignFile(&m_doc, &truss, 0, m_strFile);
    EXPECT_EQ(Section("DormerRight"), "Cheek=0;");

    CRDormerData cheek;
    cheek.m_bCheek = 1;
    // This 150 must not appear in the file; the section has 170 in its place.
    cheek.m_nSize[1] = 150;
    cheek.m_dOverhang = 300;
    cheek.m_dSpacing = 600;
    cheek.vWriteDesignFile(&m_doc, &truss, 1, m_strFile);
    // Both sizes come from the dimensions, not only the missing one.
    EXPECT_EQ(Section("DormerLeft"), "Cheek=1;Size=145,170;Overhang=300.00;Setback=0.00;Spacing=600.00;");
}

TEST_F(TrussDataRecords, FloorTrussAndRimJoistSections)
{
    CRFloorTrussData floor;
    floor.m_bRightToLeft = 1;
    floor.vWriteDesignFile(m_strFile);
    EXPECT_EQ(Section("FloorTruss"), "Height=400.00;BayLengthFix=500.00;BayLengthMax=600.00;BayLengthType=0;"
                                     "VerticalsLim=320.00;Direction=1;InsideHeelVertical=0;");
    // The file uses the reverse numbering: mode 0 is written as 1, and the default mode 1 was
    // written as 0 above.
    floor.m_nBayLengthMode = 0;
    floor.vWriteDesignFile(m_strFile);
    EXPECT_EQ(strGetProfileString("FloorTruss", "BayLengthType", "", m_strFile), "1");

    CRRimJoistData rim;
    rim.m_dSpacing = 450;
    rim.vWriteDesignFile(m_strFile);
    EXPECT_EQ(Section("RimJoist"), "Spacing=450.00;Height=219.00;");
}

TEST_F(TrussDataRecords, CommonValuesOfThePages)
{
    CRFloorTrussData a, b;
    CArray<CRFloorTrussData*, CRFloorTrussData*> aOne, aTwo;
    aOne.Add(&a);
    // A single record agrees with itself in each of the seven known fields, 0 to 6.
    for (int nField = 0; nField <= 6; ++nField)
        EXPECT_TRUE(bAllSameFloorTrussValue(aOne, nField)) << nField;
    aTwo.Add(&a);
    // A null entry is passed over and does not count as a different value.
    aTwo.Add(nullptr);
    aTwo.Add(&b);
    b.m_dDepth = 400.05;
    // Lengths are compared with a small tolerance: 400 and 400.05 count as the same, 400 and 400.2
    // do not.
    EXPECT_TRUE(bAllSameFloorTrussValue(aTwo, 0));
    b.m_dDepth = 400.2;
    EXPECT_FALSE(bAllSameFloorTrussValue(aTwo, 0));
    // Only the low byte of the mode is compared: 0x101 ends in 01 and so equals the default mode 1
    // of the other record.
    b.m_nBayLengthMode = 0x101;
    EXPECT_TRUE(bAllSameFloorTrussValue(aTwo, 5));
    b.m_bInsideVertical = 1;
    EXPECT_FALSE(bAllSameFloorTrussValue(aTwo, 6));
    // An unknown field number gives false, so a page treats it like differing values.
    EXPECT_FALSE(bAllSameFloorTrussValue(aTwo, 7));

    CRRimJoistData r, s;
    CArray<CRRimJoistData*, CRRimJoistData*> aRims;
    aRims.Add(&r);
    aRims.Add(&s);
    s.m_dSpacing = 600.05;
    EXPECT_TRUE(bAllSameRimJoistValue(aRims, 1));
    s.m_nLinkType[1] = 3;
    // Fields 2 and 3 are the link types at ends 0 and 1. Changing end 1 therefore leaves field 2
    // common and makes field 3 differ. Field 4 does not exist and gives false.
    EXPECT_TRUE(bAllSameRimJoistValue(aRims, 2));
    EXPECT_FALSE(bAllSameRimJoistValue(aRims, 3));
    EXPECT_FALSE(bAllSameRimJoistValue(aRims, 4));
}

TEST_F(TrussDataRecords, NewTrussesStartFromTheProjectDefaults)
{
    // The defaults have to be changed before the truss is constructed, because the constructor is
    // what takes them over.
    m_doc.pGetRimJoistDefaults()->m_dDepth = 302;
    m_doc.pGetFloorTrussDefaults()->m_dDepth = 450;
    CRTruss truss(&m_doc, nGetFlatTypeIndex(11, 0));
    EXPECT_DOUBLE_EQ(truss.pGetRimJoistData()->m_dDepth, 302);
    EXPECT_EQ(truss.pGetRimJoistData()->m_pOwner, &truss);
    EXPECT_DOUBLE_EQ(truss.pGetAuxData()->m_FloorTruss.m_dDepth, 450);
    // A record without owner keeps the constant defaults.
    EXPECT_DOUBLE_EQ(CRRimJoistData().m_dDepth, 219);

    CRRimJoistData copy;
    copy = *truss.pGetRimJoistData();
    EXPECT_DOUBLE_EQ(copy.m_dDepth, 302);
    // Assignment copies the values but not the owner, so a copy does not act for the truss it was
    // taken from.
    EXPECT_EQ(copy.m_pOwner, nullptr);
}

TEST_F(TrussDataRecords, ALinkTypePassesToTheJoinedRimJoist)
{
    CRTruss a(&m_doc, nGetFlatTypeIndex(11, 0)), b(&m_doc, nGetFlatTypeIndex(11, 0));
    // End 1 of a and end 0 of b meet at (3000, 0). The end code and end object set below record
    // that joint on the side of a alone.
    a.m_Pnt[0] = CGPoint(0, 0);
    a.m_Pnt[1] = CGPoint(3000, 0);
    b.m_Pnt[0] = CGPoint(3000, 0);
    b.m_Pnt[1] = CGPoint(3000, 4000);
    a.m_nEndCode[1] = 10;
    a.m_pEndObject[1] = &b;
    b.pGetRimJoistData()->m_nLinkType[1] = 4;

    // The joined end gets the opposite type: 2 at a becomes 3 at b. Only the end of b at the joint
    // changes; its far end keeps the 4 set above.
    a.pGetRimJoistData()->vSetLinkType(1, 2, true);
    EXPECT_EQ(a.pGetRimJoistData()->m_nLinkType[1], 2);
    EXPECT_EQ(b.pGetRimJoistData()->m_nLinkType[0], 3);
    EXPECT_EQ(b.pGetRimJoistData()->m_nLinkType[1], 4);

    // With false the type stays with a, so b still has the 3 from the first call.
    a.pGetRimJoistData()->vSetLinkType(1, 4, false);
    EXPECT_EQ(b.pGetRimJoistData()->m_nLinkType[0], 3);
    // A rim joist has ends 0 and 1. End 2 is ignored, and a keeps its 4.
    a.pGetRimJoistData()->vSetLinkType(2, 3, true);
    EXPECT_EQ(a.pGetRimJoistData()->m_nLinkType[1], 4);

    // Types 2 and 3 swap, 1 and 4 are their own opposites, and numbers outside 1 to 4 give 1.
    const int aCases[][2] = {{1, 1}, {2, 3}, {3, 2}, {4, 4}, {0, 1}, {7, 1}};
    for (const auto& c : aCases)
        EXPECT_EQ(nGetOppositeLinkType(c[0]), c[1]) << c[0];
}

TEST_F(TrussDataRecords, OnlyFormat380KeepsTheFloorTrussValues)
{
    CRTruss truss(&m_doc, nGetFlatTypeIndex(0, 0));
    truss.pGetAuxData()->m_FloorTruss.m_dDepth = 333;
    truss.pGetAuxData()->m_FloorTruss.m_bRightToLeft = 1;
    truss.pGetAuxData()->m_FloorTruss.m_nBayLengthMode = 0;
    for (short nFormat : {380, 589})
    {
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { truss.Serialize(ar); });
        // Storing leaves the truss's own price list alone.
        EXPECT_EQ(truss.pGetAuxData()->m_aPricing.GetSize(), 9);
        CRTruss loaded;
        ASSERT_TRUE(bLoadFromDoc(m_doc, nFormat, aBytes, [&](CArchive& ar) { loaded.Serialize(ar); })) << nFormat;
        const CRFloorTrussData& f = loaded.pGetAuxData()->m_FloorTruss;
        if (nFormat == 380)
        {
            EXPECT_DOUBLE_EQ(f.m_dDepth, 333);
            EXPECT_EQ(f.m_bRightToLeft, 1);
            EXPECT_EQ(f.m_nBayLengthMode, 0);
            // This length was never changed, so it comes back as the default 500 beside the
            // changed values.
            EXPECT_DOUBLE_EQ(f.m_dFixedBayLength, 500);
        }
        else
        {
            // Format 589 does not carry these values, so the loaded truss has the defaults 400 and
            // mode 1 and not the 333 and 0 that were stored from.
            EXPECT_DOUBLE_EQ(f.m_dDepth, 400);
            EXPECT_EQ(f.m_nBayLengthMode, 1);
        }
    }
}

// A truss's pricing block reads as the project's does: projects older than
// the Column/Beam type give it the Infill entry, and format 380, whose
// floor-truss values stood behind the first eight types, leaves none of
// them in a price entry.
TEST_F(TrussDataRecords, ATrussesColumnBeamPriceFollowsItsInfillPriceInOlderProjects)
{
    struct Case
    {
        short nFormat;
        bool bActive;
        double dValue;
    } cases[] = {{380, true, 12.5}, {431, true, 12.5}, {432, false, 3.0}, {589, false, 3.0}};
    // The change lies between 431 and 432. Up to 431 entry 8 is read as a copy of entry 3, active
    // with 12.5; from 432 on its own values, inactive with 3.0, come back.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nFormat);
        CRTruss truss(&m_doc, nGetFlatTypeIndex(0, 0));
        CArray<CRTrussPricingEntry, const CRTrussPricingEntry&>& aPricing = truss.pGetAuxData()->m_aPricing;
        aPricing[3] = CRTrussPricingEntry{1, 12.5, 3};
        aPricing[8] = CRTrussPricingEntry{0, 3.0, 8};
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { truss.Serialize(ar); });
        CRTruss loaded;
        ASSERT_TRUE(bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
        const CArray<CRTrussPricingEntry, const CRTrussPricingEntry&>& aRead = loaded.pGetAuxData()->m_aPricing;
        ASSERT_EQ(aRead.GetSize(), 9);
        EXPECT_EQ(aRead[8].m_bActive != 0, c.bActive);
        EXPECT_DOUBLE_EQ(aRead[8].m_dValue, c.dValue);
        // Only the active flag and the value are taken from the Infill entry. The type must stay
        // 8, or the list would hold two entries of type 3.
        EXPECT_EQ(aRead[8].m_nType, 8);
        EXPECT_DOUBLE_EQ(aRead[3].m_dValue, 12.5);
    }
}

TEST_F(TrussDataRecords, TheProjectKeepsItsRimJoistDefaultsFromFormat460)
{
    m_doc.pGetRimJoistDefaults()->m_dSpacing = 400;
    for (short nFormat : {459, 460})
    {
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { m_doc.vSerializeProjectSettings(ar, false); });
        CKapDoc loaded;
        ASSERT_TRUE(bLoadFromDoc(loaded, nFormat, aBytes, [&](CArchive& ar) { loaded.vSerializeProjectSettings(ar, false); }))
            << nFormat;
        // Format 459 does not hold the spacing, so the new document keeps its own default of 600.
        EXPECT_DOUBLE_EQ(loaded.pGetRimJoistDefaults()->m_dSpacing, nFormat == 460 ? 400 : 600) << nFormat;
    }
}


// A format-380 project keeps its floor-truss defaults behind its pricing
// entries, and a project of that format read again has them back; its
// pricing entries stay as they were. Other formats keep no such defaults.
TEST_F(TrussDataRecords, OnlyFormat380KeepsTheProjectsFloorTrussDefaults)
{
    CRFloorTrussData& defaults = *m_doc.pGetFloorTrussDefaults();
    defaults.m_dDepth = 333;
    defaults.m_dMinVerticals = 250;
    defaults.m_dMaxBayLength = 700;
    defaults.m_dFixedBayLength = 450;
    defaults.m_nBayLengthMode = 0;
    defaults.m_bRightToLeft = 1;
    defaults.m_bInsideVertical = 1;
    // The pricing entry is set as well because the floor-truss defaults are stored behind the
    // pricing block: reading too few or too many bytes for either would disturb the other.
    m_doc.pGetPricing()->pGetAt(4)->m_bActive = true;
    m_doc.pGetPricing()->pGetAt(4)->m_dValue = 7.25;
    for (short nFormat : {380, 589})
    {
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { m_doc.vSerializeProjectSettings(ar, false); });
        // A new document for each format, so that values loaded from format 380 cannot pass for
        // defaults in the second round.
        CKapDoc loaded;
        ASSERT_TRUE(bLoadFromDoc(loaded, nFormat, aBytes, [&](CArchive& ar) { loaded.vSerializeProjectSettings(ar, false); }))
            << nFormat;
        const CRFloorTrussData& f = *loaded.pGetFloorTrussDefaults();
        const bool bKept = nFormat == 380;
        EXPECT_DOUBLE_EQ(f.m_dDepth, bKept ? 333 : 400) << nFormat;
        EXPECT_DOUBLE_EQ(f.m_dMinVerticals, bKept ? 250 : 320) << nFormat;
        EXPECT_DOUBLE_EQ(f.m_dMaxBayLength, bKept ? 700 : 600) << nFormat;
        EXPECT_DOUBLE_EQ(f.m_dFixedBayLength, bKept ? 450 : 500) << nFormat;
        EXPECT_EQ(f.m_nBayLengthMode, bKept ? 0 : 1) << nFormat;
        EXPECT_EQ(f.m_bRightToLeft, bKept ? 1 : 0) << nFormat;
        EXPECT_EQ(f.m_bInsideVertical, bKept ? 1 : 0) << nFormat;
        EXPECT_TRUE(loaded.pGetPricing()->pGetAt(4)->m_bActive) << nFormat;
        EXPECT_DOUBLE_EQ(loaded.pGetPricing()->pGetAt(4)->m_dValue, 7.25) << nFormat;
        EXPECT_EQ(m_doc.pGetPricing()->m_pLegacy, nullptr) << "the block keeps no record once it is stored";
    }
}

} // namespace
