/*
 * Checks what a CRTruss holds right after construction, and what its small helpers answer. Most
 * tests write values into a project document, build a truss and read its fields back. The
 * constructors take the document either as an argument or through the one registered by
 * vSetForcedDoc. That registration outlives a single test, so the tests clear it again when they
 * are done. Settings must be written before the truss they are meant for, because a truss takes
 * them while it is being built. Later tests cover side points, references to a truss, result file
 * paths and plate outlines.
 */
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/ProjectFileHead.h"
#include "bracing/RBraceSettings.h"
#include "designlink/TrussTypeValue.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "truss/Truss.h"
#include "trussedit/RPlate.h"
#include "trussprops/RPricing.h"

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Makes m_doc the active project for one test. TearDown runs before the members are destroyed, so
// the registered pointer is cleared while m_doc still exists. Otherwise a truss built by a later
// test could read a document that is gone.
class TrussFixture : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }
    // The project settings are addressed by number, with separate setters for whole numbers and
    // reals. The number is the only link between a setting and the truss field it feeds.
    CRCommon& common() { return *m_doc.pGetCommon(); }
    CKapDoc m_doc;
};

TEST(Truss, WithoutDocumentKeepsBuiltInDefaults)
{
    // Clears the document explicitly, so the values below are the built-in ones whatever ran
    // earlier in the same process.
    vSetForcedDoc(nullptr);
    CRTruss truss;
    EXPECT_DOUBLE_EQ(truss.m_dSpacing, 600.0);
    EXPECT_DOUBLE_EQ(truss.m_dPanelHeight, 1000.0);
    EXPECT_EQ(truss.m_nHornDistance, 35);
    EXPECT_EQ(truss.m_nSpanLimitSB, 2001);
    EXPECT_EQ(truss.m_nSpanLimitTwoSB, 5001);
    EXPECT_EQ(truss.m_nRefLine, 1);
    EXPECT_EQ(truss.m_nPlies, 1);
    EXPECT_EQ(truss.m_nQuantity, -1);
    EXPECT_EQ(truss.m_nOriginMode, -1);
    EXPECT_EQ(truss.m_nBuildingType, -1);
    EXPECT_EQ(truss.m_nRightEqualsLeft, 2);
    EXPECT_EQ(truss.m_nWebStrengthening[1], 35);
    // Thickness, E-modulus, density, as the attic page offers them.
    EXPECT_EQ(truss.m_nChipBoard[0], 22);
    EXPECT_EQ(truss.m_nChipBoard[1], 2150);
    EXPECT_EQ(truss.m_nChipBoard[2], 740);
    EXPECT_EQ(truss.m_nPlasterBoardLimits[0], 15);
    EXPECT_EQ(truss.m_nPlasterBoardLimits[1], 2000);
    EXPECT_EQ(truss.m_nPlasterBoardLimits[2], 650);
    EXPECT_EQ(truss.m_nEndDetail[1], 1);
    EXPECT_EQ(truss.m_bEndFollowsLine[0], 1);
    EXPECT_EQ(truss.nGetDesignLetter(), -1);
    EXPECT_STREQ(truss.GetRuntimeClass()->m_lpszClassName, "CRTruss");
    // In MFC serialization a stored class carries its schema number, and reading fails when it
    // differs from the one in the code. Raising it here would therefore affect objects already
    // saved with schema 0.
    EXPECT_EQ(truss.GetRuntimeClass()->m_wSchema, 0u);
    EXPECT_TRUE(truss.bIsModelObject());
    EXPECT_TRUE(truss.bIsPlaced());
    EXPECT_EQ(truss.nGetFixedCount(), -1);
}

TEST(Truss, DynamicCreationByClassName)
{
    // The lookup goes by the class name as text, which is also how an MFC archive finds the class
    // of a stored object. Renaming one of these classes breaks that link even though the code
    // still compiles.
    CRuntimeClass* pClass = CRuntimeClass::FromName("CRTruss");
    ASSERT_NE(pClass, nullptr);
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(dynamic_cast<CRTruss*>(pObject), nullptr);
    // CreateObject allocates with new and the caller owns the result. Deleting through CObject
    // works because its destructor is virtual.
    delete pObject;
    EXPECT_NE(CRuntimeClass::FromName("CRIDTruss"), nullptr);
    EXPECT_NE(CRuntimeClass::FromName("CRJoistSOP"), nullptr);
}

TEST_F(TrussFixture, DefaultsTakeTheProjectSettings)
{
    common().vSetReal(155, 1200.0);
    common().vSetReal(88, 2700.0);
    common().vSetInt(353, 2);
    common().vSetReal(162, 450.0);
    common().vSetInt(26, 0);
    // The fractions are picked to tell rounding rules apart: 21.6 must give 22 where truncation
    // gives 21, and 700.5 and 12.5 must give 701 and 13 where rounding half to even gives 700 and
    // 12.
    common().vSetReal(146, 21.6);
    common().vSetReal(147, 2300.4);
    common().vSetReal(148, 700.5);
    common().vSetReal(149, 12.5);
    common().vSetReal(150, 2050.0);
    common().vSetReal(151, 640.0);
    CRTruss truss;
    EXPECT_DOUBLE_EQ(truss.m_dSpacing, 1200.0);
    EXPECT_EQ(truss.m_nFitType[1], 2);
    EXPECT_DOUBLE_EQ(truss.dGetFitValue(0), 450.0);
    EXPECT_EQ(truss.m_bTypeNoActive, 0);
    // Each board value is its own setting, rounded half up.
    EXPECT_EQ(truss.m_nChipBoard[0], 22);
    EXPECT_EQ(truss.m_nChipBoard[1], 2300);
    EXPECT_EQ(truss.m_nChipBoard[2], 701);
    EXPECT_EQ(truss.m_nPlasterBoardLimits[0], 13);
    EXPECT_EQ(truss.m_nPlasterBoardLimits[1], 2050);
    EXPECT_EQ(truss.m_nPlasterBoardLimits[2], 640);
    // Setting 88 is 2700 at this point, yet the built-in height stays. The wall panel built from
    // the document in the next test is a type that does take it.
    EXPECT_DOUBLE_EQ(truss.m_dPanelHeight, 1000.0);
}

TEST_F(TrussFixture, ConstructorFromDocumentByFamily)
{
    // The two end heights differ on purpose: setting 8 gives the usual 3000, setting 2 the 2400 of
    // the ceiling row. A mix-up of the two would show in dEndHeight.
    common().vSetReal(21, 45.0);
    common().vSetReal(27, 180.0);
    common().vSetReal(9, 1200.0);
    common().vSetReal(88, 2700.0);
    common().vSetReal(2, 2400.0);
    common().vSetReal(8, 3000.0);
    common().vSetInt(72, 1);
    common().vSetInt(235, 4);
    struct Case
    {
        // A flat index that stands for a family and variant pair, for example 18 for family 5,
        // variant 1. nGetFlatTypeIndex turns the pair into this number.
        int nTypeIndex;
        short nFamily, nVariant;
        short nRefLine;
        double dLoadCC, dRotation, dEndHeight, dWidth, dLadderSpacing;
        int bActLTReceiver, bEndFollowsLine;
    };
    // The width of a new member is its type's value: a project setting per
    // family, the catalogue's entry for loose timber.
    common().vSetReal(10, 48.0);
    common().vSetReal(26, 36.0);
    common().vSetReal(87, 89.0);
    // Read from the catalogue instead of written as a number, so the ceiling row stays right if
    // the catalogue's entry changes. It also shows that this width does not come from the settings
    // above.
    const double dCeilingWidth = m_doc.pGetFormats()->dGetDouble(1);
    const Case aCases[] = {
        {0, 0, 0, 1, 1200.0, 0.0, 3000.0, 48.0, 0.0, 1, 1},
        {13, 3, 0, 1, 1200.0, 0.0, 3000.0, 45.0, 0.0, 0, 1},    // plank
        {14, 4, 0, 0, 1000.0, 90.0, 3000.0, 36.0, 180.0, 1, 1}, // wind brace
        {18, 5, 1, 1, 1200.0, 0.0, 2400.0, dCeilingWidth, 0.0, 1, 0}, // ceiling, level timber
        {43, 9, 0, 1, 1200.0, 0.0, 3000.0, 89.0, 0.0, 0, 1},    // wall panel
    };
    for (const Case& c : aCases)
    {
        CRTruss truss(&m_doc, c.nTypeIndex);
        EXPECT_EQ(truss.m_Type, CRTrussType(c.nFamily, c.nVariant)) << c.nTypeIndex;
        EXPECT_EQ(truss.m_nRefLine, c.nRefLine) << c.nTypeIndex;
        EXPECT_DOUBLE_EQ(truss.m_dLoadCC, c.dLoadCC) << c.nTypeIndex;
        EXPECT_DOUBLE_EQ(truss.m_dRotation, c.dRotation) << c.nTypeIndex;
        EXPECT_DOUBLE_EQ(truss.m_dEndHeight[1], c.dEndHeight) << c.nTypeIndex;
        EXPECT_DOUBLE_EQ(truss.m_dWidth, c.dWidth) << c.nTypeIndex;
        EXPECT_DOUBLE_EQ(truss.m_dLadderSpacing, c.dLadderSpacing) << c.nTypeIndex;
        EXPECT_EQ(truss.m_bActLTReceiver, c.bActLTReceiver) << c.nTypeIndex;
        EXPECT_EQ(truss.m_bEndFollowsLine[0], c.bEndFollowsLine) << c.nTypeIndex;
        // Setting 235 and the three load values do not depend on the family, so they are checked
        // outside the table's columns.
        EXPECT_EQ(truss.m_nRaiseSup[1], 4) << c.nTypeIndex;
        EXPECT_EQ(truss.m_aLoadValues.GetSize(), 3) << c.nTypeIndex;
    }
    CRTruss panel(&m_doc, 43);
    EXPECT_EQ(panel.m_nMarkAlign, 1);
    EXPECT_EQ(panel.m_nExternalSupport, 1);
    EXPECT_DOUBLE_EQ(panel.m_dPanelHeight, 2700.0);
}

TEST_F(TrussFixture, ANewTrussTakesTheProjectsNextIdAndPricesAndItsFamilysSizeRules)
{
    // Both trusses draw from the document's counter while being built. Afterwards the next id
    // stands one past the id of the second truss.
    CRTruss first(&m_doc, 0), second(&m_doc, 0);
    EXPECT_NE(first.m_nUniqueId, second.m_nUniqueId);
    EXPECT_EQ(m_doc.nNextTrussId(), second.m_nUniqueId + 1);

    // Columns and beams leave the design code's first option off.
    common().vSetInt(17, 1);
    // Setting 17 is on in all four passes, so an inactive option comes from the type itself.
    // Variant 2 of family 2 keeps the option while variant 0 loses it, which means the rule cannot
    // go by the family alone.
    for (const auto& [nFamily, nVariant, bActive] :
         {std::tuple{0, 0, true}, std::tuple{1, 0, false}, std::tuple{2, 0, false}, std::tuple{2, 2, true}})
    {
        CRTruss member(&m_doc, nGetFlatTypeIndex(short(nFamily), short(nVariant)));
        ASSERT_EQ(member.m_Type, CRTrussType(short(nFamily), short(nVariant)));
        EXPECT_EQ(member.pGetCodeSettings()->bGetActive(), bActive) << nFamily << ":" << nVariant;
    }

    // The project's prices come along.
    m_doc.pGetPricing()->pGetAt(ePricingInfill)->m_bActive = true;
    m_doc.pGetPricing()->pGetAt(ePricingInfill)->m_dValue = 12.5;
    CRTruss priced(&m_doc, 0);
    // The truss keeps its prices in its auxiliary data, indexed by the same enumeration as the
    // project's list. The entry's m_nType has to match the slot it sits in.
    const CRTrussPricingEntry& infill = priced.pGetAuxData()->m_aPricing[ePricingInfill];
    EXPECT_EQ(infill.m_bActive, 1);
    EXPECT_DOUBLE_EQ(infill.m_dValue, 12.5);
    EXPECT_EQ(infill.m_nType, int(ePricingInfill));

    // For a plank the two sizes go to different places: setting 21 becomes the width of 45, while
    // setting 19 is the type value of 195 and ends up as dimension 0, converted to a whole number.
    common().vSetReal(21, 45.0);
    common().vSetReal(19, 195.0);
    const double dTypeWidth = dGetTrussTypeValue(&m_doc, 3, 0);
    ASSERT_EQ(dTypeWidth, 195.0);
    CRTruss plank(&m_doc, 13);
    EXPECT_DOUBLE_EQ(plank.m_dWidth, 45.0);
    EXPECT_EQ(plank.m_Dimensions.nGetDim(0), int(dTypeWidth));
}

TEST_F(TrussFixture, ANewTrussTakesTheProjectsRecordsAndItsSizeRules)
{
    // The project's own records, not the built-in ones: a depth, a dead
    // load and a live load the project changed.
    m_doc.pGetDimensions()->vSetDefaults(&m_doc);
    m_doc.pGetDimensions()->vSetDim(1, 321);
    m_doc.pGetDimensions()->vSetDim(25, 170);
    m_doc.pGetDimensions()->vSetDim(26, 9);
    m_doc.pGetDeadLoad()->vSetDefaults();
    m_doc.pGetDeadLoad()->vSetLoad(1, 812.0);
    m_doc.pGetLiveLoad()->vSetDefaults();
    // Asks the record for its first load case instead of assuming a number, since loads are set
    // and read by case number and not by position.
    const int nCase = m_doc.pGetLiveLoad()->nGetCaseAt(0);
    m_doc.pGetLiveLoad()->vSetLoad(nCase, 1.75);
    common().vSetInt(182, 1);
    struct Case
    {
        const char* pszWhat;
        short nFamily, nVariant;
        int nId;   // the dimension the size rule sets, or -1
        int nDepth;
    } const cases[] = {
        {"common truss", 0, 0, -1, 0},
        {"diagonal hip with setting 182: depth 0 from 25", 0, 2, 0, 170},
        {"rim board", 5, 18, 13, 35},
        {"loose timber 17: the joist depth plus dimension 26", 5, 17, 13, 125 + 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        CRTruss truss(&m_doc, nGetFlatTypeIndex(c.nFamily, c.nVariant));
        EXPECT_EQ(truss.m_Dimensions.nGetDim(1), 321);
        EXPECT_DOUBLE_EQ(truss.m_DeadLoad.dGetLoad(1), 812.0);
        EXPECT_DOUBLE_EQ(truss.m_LiveLoad.dGetLoad(nCase), 1.75);
        EXPECT_EQ(truss.m_Bracing.nGetCount(), m_doc.pGetBracing()->nGetCount());
        // An id of -1 marks a type without a size rule under test; there the checks of the copied
        // records above are enough.
        if (c.nId >= 0)
            EXPECT_EQ(truss.m_Dimensions.nGetDim(c.nId), c.nDepth);
    }
    // Without setting 182 the diagonal hip keeps the project's depth 0.
    common().vSetInt(182, 0);
    const int nDepth0 = m_doc.pGetDimensions()->nGetDim(0);
    CRTruss hip(&m_doc, nGetFlatTypeIndex(0, 2));
    EXPECT_EQ(hip.m_Dimensions.nGetDim(0), nDepth0);
    // The plain constructor takes them from the active project as well.
    CRTruss plain;
    EXPECT_EQ(plain.m_Dimensions.nGetDim(1), 321);
}

// What a save writes of a record, in the newest project format.
template <class TRecord> std::vector<BYTE> aStoredRecord(CKapDoc& doc, TRecord& record)
{
    // The stored layout depends on the document's format version, which the record reaches through
    // the archive's m_pDocument. Both have to be set before Serialize. The version stays changed
    // in the caller's document.
    doc.m_nFormatVersion = CRProjectFileHead::nCurrentFormat;
    CMemFile file(1024);
    CArchive ar(&file, CArchive::store, 1024);
    ar.m_pDocument = &doc;
    record.Serialize(ar);
    // Close flushes what the archive still buffers into the memory file. Taking the length before
    // that could miss the last bytes.
    ar.Close();
    std::vector<BYTE> aBytes(size_t(file.GetLength()));
    // Writing leaves the file position at the end, so without this step Read would return nothing.
    file.SeekToBegin();
    file.Read(aBytes.data(), UINT(aBytes.size()));
    return aBytes;
}

// Builds the same type in two ways and compares the stored bytes of the four records, so a stored
// field that one way forgets shows up without being named here. Flags are checked one by one after
// that.
TEST_F(TrussFixture, ANewTrussHoldsTheProjectsRecordsAsTheyWouldBeCopiedOverTheBuiltInOnes)
{
    // Records unlike the built-in ones in every stored field, with more and
    // fewer entries than those, and the flags a copy leaves as they were.
    CRDimensions& dims = *m_doc.pGetDimensions();
    dims.vSetDefaults(&m_doc);
    dims.vAddEntry(60, 7, 99, CString("C24"), 1, 240, CString("extra"));
    dims.vSetText(3, CString("own text"));
    dims.vSetGrade(4, CString("C16"));
    dims.m_bActive = 0;
    dims.m_bGradeActive = dims.m_bLockActive = dims.m_bMaxDimActive = 1;
    dims.m_bOwnValues = 0;
    CRDeadLoad& dead = *m_doc.pGetDeadLoad();
    // The dead load is emptied and given a single item, while the other records get an item on top
    // of their defaults. A constructor that merged entries by position, or kept surplus built-in
    // ones, would fail on one or the other.
    dead.vRemoveAll();
    dead.vAddItem(2, 1, 555.0, 1.4);
    dead.m_bActive = 0;
    dead.m_bOwnValues = 0;
    CRLiveLoad& live = *m_doc.pGetLiveLoad();
    live.vSetDefaults();
    live.vAddItem(4, 2, 2.5, 1.6, true);
    live.m_bFormerActive = 1;
    live.m_bOwnValues = 0;
    CRBracing& bracing = *m_doc.pGetBracing();
    bracing.vSetDefaults();
    bracing.vAddItem(7, 8, 2, 3, 650.0, 1);
    bracing.m_bActive = 0;
    bracing.m_bOwnValues = 0;
    // The list includes the types 5/17 and 5/18, whose size rules set dimension 13. Equal bytes
    // require both ways to end with the same rule applied after the project's dimensions are
    // taken.
    for (const auto& [f, v] : {std::pair{0, 0}, {0, 2}, {2, 0}, {5, 17}, {5, 18}, {9, 0}})
    {
        SCOPED_TRACE(std::to_string(f) + "/" + std::to_string(v));
        CRTruss truss(&m_doc, nGetFlatTypeIndex(short(f), short(v)));
        CRTruss copied(&m_doc, nGetFlatTypeIndex(short(f), short(v)));
        // As a truss was made before: the built-in records, then the project's over them.
        copied.m_DeadLoad.vSetDefaults();
        copied.m_LiveLoad.vSetDefaults();
        copied.m_Bracing.vSetDefaults();
        copied.m_Dimensions.vSetDefaults();
        // Has to come after the four vSetDefaults calls, which would otherwise put the built-in
        // entries back over the project's.
        copied.vApplyDocumentDefaults(&m_doc, true);
        EXPECT_EQ(aStoredRecord(m_doc, truss.m_DeadLoad), aStoredRecord(m_doc, copied.m_DeadLoad));
        EXPECT_EQ(aStoredRecord(m_doc, truss.m_LiveLoad), aStoredRecord(m_doc, copied.m_LiveLoad));
        EXPECT_EQ(aStoredRecord(m_doc, truss.m_Bracing), aStoredRecord(m_doc, copied.m_Bracing));
        EXPECT_EQ(aStoredRecord(m_doc, truss.m_Dimensions), aStoredRecord(m_doc, copied.m_Dimensions));
        // m_bOwnValues and m_bFormerActive are not taken from the project: it holds 0 and 1 for
        // them, the new truss 1 and 0. The m_bActive flags and the three extra dimension flags do
        // come along.
        EXPECT_EQ(truss.m_DeadLoad.m_bOwnValues, 1);
        EXPECT_EQ(truss.m_LiveLoad.m_bOwnValues, 1);
        EXPECT_EQ(truss.m_LiveLoad.m_bFormerActive, 0);
        EXPECT_EQ(truss.m_Bracing.m_bOwnValues, 1);
        EXPECT_EQ(truss.m_Dimensions.m_bOwnValues, 1);
        EXPECT_EQ(truss.m_DeadLoad.m_bActive, 0);
        EXPECT_EQ(truss.m_Bracing.m_bActive, 0);
        EXPECT_EQ(truss.m_Dimensions.m_bActive, 0);
        EXPECT_EQ(truss.m_Dimensions.nGetDim(60), dims.nGetDim(60));
        EXPECT_EQ(truss.m_Dimensions.m_bGradeActive, 1);
        EXPECT_EQ(truss.m_Dimensions.m_bLockActive, 1);
        EXPECT_EQ(truss.m_Dimensions.m_bMaxDimActive, 1);
    }
}

TEST_F(TrussFixture, MetalWebJoistEndsFollowCommonSettings)
{
    // The end types are translated from codes: 5 in setting 243 becomes type 3 at end 0, and 4 in
    // setting 244 becomes type 2 at end 1. The rafter ends are copied as they are, but their
    // numbers run the other way round: 270 feeds end 0 and 269 feeds end 1.
    common().vSetInt(250, 1);
    common().vSetInt(243, 5);
    common().vSetInt(244, 4);
    common().vSetInt(270, 7);
    common().vSetInt(269, 8);
    CRTruss joist(&m_doc, nGetFlatTypeIndex(8, 0));
    EXPECT_EQ(joist.bGetEndFlag(0), 1);
    EXPECT_EQ(joist.bGetEndFlag(1), 0);
    EXPECT_EQ(joist.nGetEndType(0), 3);
    EXPECT_EQ(joist.nGetEndType(1), 2);
    EXPECT_EQ(joist.m_nRafterEnd[0], 7);
    EXPECT_EQ(joist.m_nRafterEnd[1], 8);
    CRTruss beam(&m_doc, nGetFlatTypeIndex(2, 0));
    // Setting 269 is still 8, so the 1 here shows that a beam does not take the joist's end
    // settings.
    EXPECT_EQ(beam.m_nRafterEnd[1], 1);
    EXPECT_EQ(beam.m_nLoadSign, 1);
}

TEST_F(TrussFixture, PlasterBoardDefaultUnderBoardCodes)
{
    // The board default depends on the design code and the variant together. Under 111 the ceiling
    // timber gets a board and the purlin does not; under 112 the purlin does too. The code is read
    // during construction, so it must be set first.
    m_doc.eDesignCode = 111;
    CRTruss rafter(&m_doc, nGetFlatTypeIndex(5, 0));
    EXPECT_EQ(rafter.m_bPlasterBoard, 0);
    CRTruss ceiling(&m_doc, nGetFlatTypeIndex(5, 1));
    EXPECT_EQ(ceiling.m_bPlasterBoard, 1);
    CRTruss purlin(&m_doc, nGetFlatTypeIndex(5, 6));
    EXPECT_EQ(purlin.m_bPlasterBoard, 0);
    m_doc.eDesignCode = 112;
    CRTruss purlinMP(&m_doc, nGetFlatTypeIndex(5, 6));
    EXPECT_EQ(purlinMP.m_bPlasterBoard, 1);
    // The default can be applied again later. With 0 as the last argument the same family and
    // variant end up without a board.
    purlinMP.vSetPlasterBoardDefault(5, 6, 0);
    EXPECT_EQ(purlinMP.m_bPlasterBoard, 0);
    CRTruss hip(&m_doc, nGetFlatTypeIndex(0, 1));
    EXPECT_EQ(hip.m_nHipPolicy, 1);
}

TEST_F(TrussFixture, NewTrussesCarryTheProjectSarking)
{
    // Runs with both values, since a built-in default could match one of them by chance but not
    // both.
    for (const bool bSarking : {true, false})
    {
        m_doc.pGetBraceSettings()->m_bSarking = bSarking;
        CRTruss truss(&m_doc, nGetFlatTypeIndex(0, 0));
        EXPECT_EQ(truss.bGetSarking(), bSarking);
        CRTruss rafter(&m_doc, nGetFlatTypeIndex(5, 0));
        EXPECT_EQ(rafter.bGetSarking(), bSarking);
    }
}

TEST(Truss, AccessorsAndDesignNames)
{
    CRTruss truss;
    *truss.pGetPnt(1) = CGPoint(0.0, 100.0);
    EXPECT_DOUBLE_EQ(truss.dGetAngle(), 90.0);
    *truss.pGetPnt(1) = CGPoint();
    // Coinciding end points have no direction; the answer is then 0 degrees, so callers need no
    // check of their own.
    EXPECT_DOUBLE_EQ(truss.dGetAngle(), 0.0);
    EXPECT_EQ(truss.bIsEditablePnt(0, 0), 1);
    EXPECT_EQ(truss.bIsEditablePnt(1, 0), 0);
    truss.vSetFitValue(12.5);
    EXPECT_DOUBLE_EQ(truss.dGetFitValue(1), 12.5);
    // The two accessors treat an index out of range differently: the value reads as 0, while
    // pGetFitType falls back to the first entry. A write through that pointer would therefore
    // change entry 0.
    EXPECT_DOUBLE_EQ(truss.dGetFitValue(2), 0.0);
    EXPECT_EQ(truss.pGetFitType(5), &truss.m_nFitType[0]);

    struct Case
    {
        const char* pszName;
        short nLetter, nNumber;
    };
    // The letter counts from 0 for a lower-case a, so the c in T1c_12 gives 2. A capital does not
    // count and gives -1. The number is what follows the underscore: -1 without an underscore, but
    // 0 when nothing follows it.
    const Case aCases[] = {{"T1c_12", 2, 12}, {"T1c", 2, -1}, {"T1C_3", -1, 3}, {"a_", 0, 0}, {"", -1, -1}};
    for (const Case& c : aCases)
    {
        truss.m_strDesignName = c.pszName;
        short nLetter, nNumber;
        // Parsing reports success for all these names, even the empty one. Callers have to look
        // for -1 to learn that a part is absent.
        EXPECT_TRUE(truss.bParseDesignName(nLetter, nNumber));
        EXPECT_EQ(nLetter, c.nLetter) << c.pszName;
        EXPECT_EQ(nNumber, c.nNumber) << c.pszName;
    }
    CStringArray aNames;
    // The last row of the loop left the design name empty, and an empty name adds no entry to the
    // list.
    truss.vGetDesignNames(aNames);
    EXPECT_EQ(aNames.GetSize(), 0);
    truss.m_strDesignName = "A1";
    truss.vGetDesignNames(aNames);
    ASSERT_EQ(aNames.GetSize(), 1);
    EXPECT_EQ(aNames[0], CString("A1"));
}

TEST(Truss, JoistValueConversions)
{
    EXPECT_EQ(nJoistEndTypeFromCode(12), 1);
    EXPECT_EQ(nJoistEndTypeFromCode(-1), 1);
    EXPECT_EQ(nJoistEndTypeFromCode(8), 0);
    EXPECT_EQ(nJoistEndTypeFromCode(4), 2);
    EXPECT_EQ(nJoistEndCodeFromIndex(3), 5);
    EXPECT_EQ(nJoistEndCodeFromIndex(4), 1);
    // Mirroring swaps 2 and 3 and keeps 4, but turns 0 into 1. Mirroring twice therefore does not
    // bring a 0 back.
    EXPECT_EQ(nMirrorEndType(2), 3);
    EXPECT_EQ(nMirrorEndType(3), 2);
    EXPECT_EQ(nMirrorEndType(4), 4);
    EXPECT_EQ(nMirrorEndType(0), 1);
    EXPECT_EQ(nJoistAddThinWebs(4), 0);
    // A value other than 0 or 1 falls back to 0 here and is not clamped to 1, whereas
    // nJoistNotZero below maps a nonzero value, even a negative one, to 1.
    EXPECT_EQ(nJoistZeroOrOne(2), 0);
    EXPECT_EQ(nJoistNotZero(-3), 1);
}

TEST(Truss, CompanionClasses)
{
    CRTruss a, b;
    CRTrussAr list;
    list.m_aNames.Add("A1");
    list.Add(&a);
    list.Add(&b);
    // Copying the list copies the pointers and the names, not the trusses. Both lists refer to the
    // same objects, which live on the stack here and must not be deleted through either list.
    CRTrussAr copy(list);
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy.pGetTruss(1), &b);
    EXPECT_EQ(copy.m_aNames[0], CString("A1"));

    {
        // Constructing a reference with a truss registers it there, which the count shows.
        // vRemoveRef identifies it by address, so it is called while the reference still exists.
        CRIDTruss ref(0, 1, -1, &a);
        EXPECT_EQ(a.nGetRefCount(), 1);
        EXPECT_TRUE(ref.bIsValid());
        a.vRemoveRef(&ref);
    }
    CRIDTruss unresolved;
    // Starts away from the origin, so the origin returned for an unresolved reference cannot be
    // mistaken for the point that was passed in.
    CGPoint p(1.0, 2.0);
    EXPECT_FALSE(unresolved.bIsValid());
    EXPECT_TRUE(unresolved.GetPnt(p).bNear2D(CGPoint()));

    CRJoistSOP sop;
    EXPECT_DOUBLE_EQ(sop.m_dValue, 0.0);
    sop.vSet(CGPoint(5.0, 6.0), 2.5);
    EXPECT_DOUBLE_EQ(sop.m_Pnt.y, 6.0);
    EXPECT_DOUBLE_EQ(sop.m_dValue, 2.5);
}

TEST_F(TrussFixture, AJoistSupportPointJoinsAndLeavesTheDocumentsJoistList)
{
    CRJoistSOP sop;
    // The list holds the address of the point, not a copy, so a point has to be removed before its
    // lifetime ends.
    sop.vAdd(&m_doc);
    ASSERT_EQ(m_doc.pGetJoistSOPAr()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetJoistSOPAr()->GetAt(0), &sop);
    // Deleting the point goes through its removal: the list keeps no
    // pointer to it.
    sop.vRemove(&m_doc);
    EXPECT_EQ(m_doc.pGetJoistSOPAr()->GetSize(), 0);
    // Without a document both calls do nothing, so callers may pass null.
    sop.vAdd(nullptr);
    sop.vRemove(nullptr);
    EXPECT_EQ(m_doc.pGetJoistSOPAr()->GetSize(), 0);
}

TEST(Truss, SidePointsAndReferencedPoints)
{
    CRTruss truss;
    *truss.pGetPnt(1) = CGPoint(1000.0, 0.0);
    truss.m_dWidth = 45.0;
    truss.m_nPlies = 2;
    truss.m_dEndHeight[1] = 2400.0;
    struct Case
    {
        short nRefLine;
        int nPly;
        short nMode;
        double dExpectedY;
    };
    const Case aCases[] = {
        {0, -1, 1, 45.0}, {0, -1, 2, 90.0}, {0, 1, 1, 67.5}, {0, 0, 0, 0.0},
        {1, -1, 1, 0.0},  {1, 1, 1, 22.5},  {2, -1, 0, -90.0}, {2, 0, 2, -45.0},
    };
    for (const Case& c : aCases)
    {
        truss.m_nRefLine = c.nRefLine;
        CGPoint p;
        truss.GetSidePnt(p, c.nPly, 0, c.nMode);
        EXPECT_NEAR(p.x, 0.0, 1e-9);
        EXPECT_NEAR(p.y, c.dExpectedY, 1e-9) << c.nRefLine << "/" << c.nPly << "/" << c.nMode;
    }
    // The centre line by the reference rule is the whole member's centre face.
    truss.m_dSideOffset = 10.0;
    for (short nRef = 0; nRef <= 2; ++nRef)
    {
        truss.m_nRefLine = nRef;
        CGPoint a, b;
        truss.GetCentreLinePnt(a, 1);
        truss.GetSidePnt(b, -1, 1, 1);
        EXPECT_TRUE(a.bNear2D(b)) << nRef;
    }
    // Back to no offset and the middle reference line, which the numbers for the references below
    // are based on.
    truss.m_dSideOffset = 0.0;
    truss.m_nRefLine = 1;
    CRIDTruss ref(1, 1, -1, &truss);
    CGPoint p;
    ref.GetPnt(p);
    EXPECT_NEAR(p.x, 1000.0, 1e-9);
    EXPECT_NEAR(p.y, 22.5, 1e-9);
    // The height comes from the end height of the referenced end, as the side point itself is
    // worked out in plan.
    EXPECT_DOUBLE_EQ(p.z, 2400.0);
    // A ply the member does not have names the first ply.
    CRIDTruss beyond(5, 1, -1, &truss);
    beyond.GetPnt(p);
    // Ply 0 has its centre at 22.5 from the first face, and the middle reference line shifts that
    // by -45.
    EXPECT_NEAR(p.y, -22.5, 1e-9);
    // The clone registers with the truss as well, giving three references with ref and beyond. The
    // caller owns it, hence the unique_ptr.
    std::unique_ptr<CRID> pClone(ref.pClone());
    EXPECT_EQ(truss.nGetRefCount(), 3);
    pClone->GetPnt(p);
    EXPECT_NEAR(p.y, 22.5, 1e-9);

    // A turned L brace shows its ladder spacing by the sine of its rotation.
    CRTruss brace;
    brace.m_Type = CRTrussType(4, 1);
    brace.m_dRotation = 30.0;
    brace.m_dLadderSpacing = 200.0;
    brace.m_dWidth = 45.0;
    // 200 times the sine of 30 degrees is 100. The reference offset takes the width times the
    // cosine instead, about 38.97.
    EXPECT_NEAR(brace.dGetPlanThickness(), 100.0, 1e-9);
    EXPECT_NEAR(brace.dGetRefOffset(2), 45.0 * std::cos(30.0 * 3.14159265358979323846 / 180.0), 1e-9);
    // At 180 degrees the sine is zero and the ladder spacing would give no thickness at all, so
    // the member's width is shown.
    brace.m_dRotation = 180.0;
    EXPECT_DOUBLE_EQ(brace.dGetPlanThickness(), 45.0);
}

TEST(Truss, TempResultFileOfTheMark)
{
    CRTruss truss;
    truss.m_strMark = "T1";
    // Without a document there is no job folder to build on, and the path is empty.
    EXPECT_EQ(truss.strGetTempZqiPath(), CString());
    CKapDoc doc;
    doc.m_strJobFolder = "C:\\JOBS\\P1";
    vSetForcedDoc(&doc);
    // The temporary file goes into a TMP folder below the job folder, while strGetZqiPathIn uses
    // the job folder itself or the folder it is given.
    EXPECT_EQ(truss.strGetTempZqiPath(), CString("C:\\JOBS\\P1\\TMP\\T1.zqi"));
    EXPECT_EQ(doc.strGetZqiPathIn("T1", ""), CString("C:\\JOBS\\P1\\T1.zqi"));
    EXPECT_EQ(doc.strGetZqiPathIn("T1", "D:\\OTHER"), CString("D:\\OTHER\\T1.zqi"));
    // A job folder that already ends in a backslash must not get a second one.
    doc.m_strJobFolder = "C:\\JOBS\\P2\\";
    EXPECT_EQ(doc.strGetZqiPath("A"), CString("C:\\JOBS\\P2\\A.zqi"));
    // doc was declared after truss and is destroyed before it, so the registered pointer is
    // cleared while both still exist.
    vSetForcedDoc(nullptr);
}

TEST(Truss, DrawCamberSwitchesEveryPlateBetweenItsTwoOutlines)
{
    CRTruss truss;
    auto* pPlate = new CRPlate;
    // The first text carries the normal outline, starting with x = 1000. The second carries the
    // cambered position, x = 1010 and z = 290.
    ASSERT_TRUE(pPlate->bSetTexts("1000,5,300,100,0,120,80,0,1", "1010,290", 0));
    truss.m_aPlates.Add(pPlate);
    EXPECT_DOUBLE_EQ(pPlate->m_Pos.x, 1000.0);
    truss.vSetDrawCamber(true);
    EXPECT_DOUBLE_EQ(pPlate->m_Pos.x, 1010.0);
    EXPECT_DOUBLE_EQ(pPlate->m_Pos.z, 290.0);
    // Switching back must restore 1000, so the cambered position may not overwrite the stored
    // normal one.
    truss.vSetDrawCamber(false);
    EXPECT_DOUBLE_EQ(pPlate->m_Pos.x, 1000.0);
    EXPECT_EQ(truss.m_aPlates.GetSize(), 1);
}
