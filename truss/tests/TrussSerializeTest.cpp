/*
 * Stores trusses into byte vectors at a chosen format number, loads them into other trusses and
 * checks what survives, what is filled in and what is left out. The fixture's document is the
 * shared state: its truss list, project flag, settings and read version influence the records, so
 * a test sets them before it stores or loads. Storing and loading go through the same Serialize,
 * which makes a byte-for-byte comparison of two stores the strictest check here. Other tests use
 * those bytes to compare a truss with its double reversal, with a copy of its properties, or with
 * one given the project's records later.
 */
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"
#include "loads/RTrussAuxData.h"
#include "project/RCommon.h"
#include "truss/Truss.h"

#include <cstring>


class TrussStoreFixture : public ::testing::Test
{
protected:
    // The document must be the forced one before a test body makes its first truss, because a
    // truss made without a document argument still takes the project's records.
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override
    {
        // The list can still hold addresses of trusses that were local to the test body, so it is
        // emptied before the document is withdrawn.
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
    }

    // Gives the bytes that Serialize writes for this one truss at the given format, with the
    // fixture's document in the state it has at the time of the call.
    std::vector<BYTE> aStore(CRTruss& truss, short nFormat)
    {
        return aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { truss.Serialize(ar); });
    }
    // The bytes are taken by value, so the caller's vector stays as it was for a later comparison
    // and a fresh store can be passed straight in.
    bool bLoad(CRTruss& truss, short nFormat, std::vector<BYTE> aBytes)
    {
        return bLoadFromDoc(m_doc, nFormat, aBytes, [&](CArchive& ar) { truss.Serialize(ar); });
    }

    // A truss whose every stored value differs from what a new truss has.
    void vFill(CRTruss& t)
    {
        // This comes first, ahead of the load values set further down.
        t.vEnsureLoadArrays();
        t.m_nRefLine = 2;
        t.m_nPlies = 3;
        t.m_strMark = "T12";
        t.m_nMarkAlign = 1;
        t.m_nMarkSide = 2;
        t.m_dMarkHeight = 125.5;
        t.m_Pnt[0] = CGPoint(100.0, 200.0, 300.0);
        t.m_Pnt[1] = CGPoint(4100.0, 200.0, 300.0);
        t.m_nEndState[1] = 2;
        t.m_nEndCode[1] = 7;
        // Most pairs get two different values, so that a mix-up of the two ends shows as a wrong
        // number.
        t.m_dEndHeight[0] = 2400.0;
        t.m_dEndHeight[1] = 2600.0;
        t.m_bEndFollowsLine[0] = 0;
        // A flag above 1 on purpose: it must come back as 200. Reducing it to a truth value would
        // give 1, and reading it as a signed byte would give -56.
        t.m_bEndFollowsLine[1] = 200;
        t.m_dSideOffset = 12.5;
        t.m_dLadderSpacing = 450.0;
        t.m_aPlanOutline.Add(CGPoint(1.0, 2.0, 3.0));
        t.m_strGroup = "North";
        t.m_bHasReturn = 1;
        // Above 32767, the largest signed 16-bit number. Read back as a signed short it would turn
        // into -25536.
        t.m_nHipPolicy = 40000;
        t.m_nHeel[0] = 1;
        t.m_nHeel[1] = 2;
        t.m_nEndCut[0] = 3;
        t.m_nEndCut[1] = 4;
        t.m_dSupportLevel = -150.0;
        t.m_bSupportLevelRelative = 1;
        t.pGetAuxData()->m_bSarking = 1;
        t.m_MarkOffset = CGPoint(5.0, 0.0, 6.0);
        t.vSetMultipleCount(4);
        t.vSetMultiple(1);
        // For a flag that a new truss starts with set, 0 is the value that proves something: a
        // load that skipped it would leave the 1 in place.
        t.m_bHipType = 0;
        t.m_bStored186 = 0;
        t.m_bActLTReceiver = 0;
        t.m_bSetting125 = 0;
        t.m_strDesignName = "T12-B";
        t.m_nStubSup[0] = 5;
        t.m_nStubSup[1] = 6;
        t.m_nOpeningMode = 2;
        t.m_nAtticRoom = 1;
        t.m_dAtticRoomWidth = 2200.0;
        t.m_dAtticRoomDim = 2300.0;
        t.m_nDormer = 1;
        t.m_nExternalSupport = 2;
        t.m_nLoadSign = -1;
        t.m_bPlasterBoard = 1;
        t.m_dPlasterBoardLoad = 0.15;
        t.m_nSetting174 = 9;
        t.m_dRotation = 45.0;
        t.m_nRedPress = 1;
        t.m_dRedPressValue = 0.75;
        t.m_dRotation2 = 12.0;
        t.m_nSetting180 = 3;
        t.m_nUniqueId = 4711;
        t.m_dSysPitchBCL = 10.0;
        t.m_dSysPitchBCR = 11.0;
        t.m_dCeilPitch = 15.0;
        t.m_strSystemTruss = "SYS";
        t.m_nDesignCase = 3;
        t.m_dIntJoist = 1.25;
        t.m_nSetting212 = 8;
        t.m_bSetting213 = 1;
        t.m_dSetting72[0] = 72.5;
        t.m_dSetting72[1] = 73.5;
        t.m_dSetting74[0] = 74.0;
        t.m_dSetting74[1] = 75.0;
        t.m_nMacroCode = 99;
        t.m_nStored340 = 1;
        t.m_strStored340 = "A";
        t.m_strStored368 = "B";
        t.m_nRaiseSup[0] = 1;
        t.m_nRaiseSup[1] = 2;
        t.m_dDormerNotch = 33.0;
        t.m_dDormerNotchTol = 1.5;
        t.m_dDormerDim[0] = 900.0;
        t.m_dDormerDim[1] = 950.0;
        t.m_nProductionSet = 4;
        t.m_dPanelHeight = 2400.0;
        t.m_dUKValue = 0.5;
        t.m_nSetting257 = 3;
        t.m_bSetting258 = 1;
        t.m_nSetting260 = 7;
        t.m_nSetting261 = 8;
        t.m_bSetting262 = 1;
        t.m_dSetting92 = 1.0;
        t.m_dSetting93 = 2.0;
        t.m_dSetting91 = 3.0;
        t.m_nEndDetail[0] = 2;
        t.m_nEndDetail[1] = 2;
        t.m_dEndValue[0] = 55.0;
        t.m_dEndValue[1] = 66.0;
        t.m_nMarkState = 2;
        t.m_nGableWind = 1;
        t.m_nSetting291 = 5;
        t.m_nEndValue2[0] = 11;
        t.m_nEndValue2[1] = 12;
        t.m_dSetting110[0] = 13.0;
        t.m_dSetting110[1] = 14.0;
        t.m_nSetting306 = 2;
        t.m_bFlag18 = 1;
        t.m_bSetting307 = 1;
        t.m_bFlag17 = 1;
        t.m_dSetting127 = 127.0;
        t.m_dSetting136 = 136.0;
        t.m_dSetting137[0] = 1.37;
        t.m_dSetting137[1] = 2.37;
        t.m_dSetting138[0] = 1.38;
        t.m_dSetting138[1] = 2.38;
        t.m_nParts = 2;
        t.m_bLadderMatch = 1;
        t.m_strLadderGrade = "C24";
        t.m_nLadderTimberWidth = 47;
        t.m_nLadderTimberHeight = 97;
        t.m_nLadderRafters = 2;
        t.m_bCreateNogging = 0;
        t.m_dNoggingCentres = 400.0;
        t.m_bLadderFollow = 0;
        t.m_dLadderPitch = 30.0;
        t.m_dLadderSpan = 1200.0;
        t.m_dLadderOverhang = 300.0;
        t.m_bLadderHorTC = 0;
        t.m_bInterNoggin = 1;
        t.m_dInterNogginWidth = 500.0;
        t.m_nSetting333 = 333;
        t.m_dBearingOffset[0] = 10.0;
        t.m_dBearingOffset[1] = 20.0;
        t.m_bMultiWebBlocks = 1;
        t.m_nWebStrengthening[0] = 2;
        t.m_nWebStrengthening[1] = 40;
        t.m_bSingleChaseVertical = 1;
        t.m_nFitType[0] = 1;
        t.m_nFitType[1] = 2;
        t.m_dFitValue[0] = 3.0;
        t.m_dFitValue[1] = 4.0;
        t.m_bPlateAllVertical = 1;
        t.m_bApplyInstantaneousLimit = 1;
        t.m_nInstantaneousLimit[0] = 250;
        t.m_nInstantaneousLimit[1] = 300;
        t.m_bGirderFixing = 1;
        t.m_aMetalWorkPnts.Add(CGPoint(7.0, 8.0, 9.0));
        t.m_aMetalWorkEndPnts.Add(CGPoint(9.0, 8.0, 7.0));
        // One entry in the middle of the table is filled, so a load that shifts the entries loses
        // it from index 3.
        t.pGetAuxData()->m_aPricing[3].m_bActive = 1;
        t.pGetAuxData()->m_aPricing[3].m_dValue = 12.5;
        t.pGetAuxData()->m_aManualCuts.Add(CRCutData{150.0, 30.0, 1});
        t.m_aStoredInfill.Add(2);
        t.m_aStoredOpeningDist.Add(1234.0);
        t.m_bChordSideFlag = 0;
        t.pGetAuxData()->m_bStoredFlag = 0;
        t.pGetAuxData()->m_Color.vSet(5);
        t.m_bStored319 = 1;
        t.pGetAuxData()->m_Dormer.m_bCheek = 1;
        t.pGetAuxData()->m_Dormer.m_dOverhang = 250.0;
        t.m_bRovingLoad = 1;
        t.m_nStoredChamfer = 6;
        t.m_nCompareValue = 9;
        t.m_aIntValues.Add(42);
        t.m_dLoadValue[0] = 1.5;
        t.m_dLoadValue[1] = 2.5;
        t.pGetAuxData()->m_SteelBeamPlate.m_bActive = 1;
        t.pGetAuxData()->m_SteelBeamPlate.m_dAdjust = 3.5;
        t.m_bActLTSource = 0;
        t.m_bStored429 = 1;
        t.m_nHorWeb = 2;
        t.pGetAuxData()->m_RimJoist.m_dDepth = 300.0;
        t.pGetAuxData()->m_RimJoist.m_nLinkType[1] = 2;
        t.vSetViewMask(7);
        t.m_aBlockingStations.Add(100.0);
        t.m_aNoggingStations.Add(200.0);
        t.m_aStrapStations.Add(300.0);
        t.m_aBracePnts.Add(CGPoint(1.0, 1.0, 1.0));
        t.m_WallPnt = CGPoint(2.0, 2.0, 2.0);
        t.m_bHasWallPnt = 1;
        t.m_bInterNogginStaggered = 1;
        t.m_bInterNogginCentre = 1;
        // Two stations, so that the count and the order are both put to the test.
        t.m_adInterNogginDist.Add(610.0);
        t.m_adInterNogginDist.Add(1220.0);
    }

    // The filled truss in the document with its end 0 linked to the
    // carrier, in a project of the current format.
    void vFillLinked(CRTruss& truss, CRTruss& carrier)
    {
        m_doc.vSetProjectFlag(2);
        m_doc.pGetTrussAr()->Add(&carrier);
        m_doc.pGetTrussAr()->Add(&truss);
        vFill(truss);
        // vFill leaves the state and code of end 0 alone and sets those of end 1, so the two ends
        // differ: end 0 is linked, end 1 has a state but no object.
        truss.m_nEndState[0] = 1;
        truss.m_nEndCode[0] = 3;
        truss.m_pEndObject[0] = &carrier;
    }

    CKapDoc m_doc;
};

TEST_F(TrussStoreFixture, CurrentFormatKeepsEveryValueAndStoresTheSameBytesAgain)
{
    CRTruss carrier;
    CRTruss truss;
    vFillLinked(truss, carrier);
    // The cut partner is set at end 1 while the end link is at end 0, so the two kinds of link
    // cannot be mistaken for each other in the loaded indices.
    truss.pGetAuxData()->m_bCutOff[1] = 1;
    truss.pGetAuxData()->m_CutPnt[1] = CGPoint(50.0, 60.0, 70.0);
    truss.pGetAuxData()->m_pCutPartner.vSet(1, &carrier);

    // These bytes are kept to the end of the test, where the loaded truss has to reproduce them.
    std::vector<BYTE> aBytes = aStore(truss, 589);
    CRTruss loaded;
    ASSERT_TRUE(bLoad(loaded, 589, aBytes));

    EXPECT_EQ(loaded.m_nRefLine, 2);
    EXPECT_EQ(loaded.m_nPlies, 3);
    EXPECT_STREQ(loaded.m_strMark, "T12");
    EXPECT_EQ(loaded.m_nEndState[0], 1);
    // A link travels as a position in the document's truss list: the carrier is at 0, and an end
    // without an object reads -1. The cut partner indices below follow the same rule with the ends
    // the other way round.
    EXPECT_EQ(loaded.m_nEndIndex[0], 0);
    EXPECT_EQ(loaded.m_nEndState[1], 2);
    EXPECT_EQ(loaded.m_nEndIndex[1], -1);
    EXPECT_EQ(loaded.m_bEndFollowsLine[1], 200);
    EXPECT_EQ(loaded.pGetAuxData()->m_bCutOff[1], 1);
    EXPECT_EQ(loaded.pGetAuxData()->m_nCutPartnerIndex[1], 0);
    EXPECT_EQ(loaded.pGetAuxData()->m_nCutPartnerIndex[0], -1);
    EXPECT_EQ(loaded.m_nHipPolicy, 40000);
    EXPECT_EQ(loaded.m_nHeel[1], 2);
    EXPECT_EQ(loaded.m_nEndCut[0], 3);
    EXPECT_EQ(loaded.pGetAuxData()->m_bSarking, 1);
    EXPECT_EQ(loaded.nGetMultipleCount(), 4);
    EXPECT_TRUE(loaded.bIsMultiple());
    EXPECT_STREQ(loaded.m_strDesignName, "T12-B");
    EXPECT_DOUBLE_EQ(loaded.m_dRotation, 45.0);
    EXPECT_EQ(loaded.m_nUniqueId, 4711);
    EXPECT_DOUBLE_EQ(loaded.m_dIntJoist, 1.25);
    EXPECT_DOUBLE_EQ(loaded.m_dSetting72[1], 73.5);
    EXPECT_EQ(loaded.m_nEndValue2[1], 12);
    EXPECT_DOUBLE_EQ(loaded.m_dEndValue[1], 66.0);
    EXPECT_STREQ(loaded.m_strLadderGrade, "C24");
    EXPECT_EQ(loaded.m_nInstantaneousLimit[1], 300);
    EXPECT_DOUBLE_EQ(loaded.pGetAuxData()->m_aPricing[3].m_dValue, 12.5);
    // The count is asserted, not just expected, because the next check indexes the array and must
    // not run on an empty one.
    ASSERT_EQ(loaded.pGetAuxData()->m_aManualCuts.GetSize(), 1);
    EXPECT_EQ(loaded.pGetAuxData()->m_aManualCuts[0].m_nEnd, 1);
    ASSERT_EQ(loaded.m_aStoredInfill.GetSize(), 1);
    EXPECT_EQ(loaded.pGetAuxData()->m_bStoredFlag, 0);
    EXPECT_EQ(loaded.pGetAuxData()->m_Color.crColor, 5u);
    EXPECT_EQ(loaded.pGetAuxData()->m_Dormer.m_bCheek, 1);
    EXPECT_DOUBLE_EQ(loaded.m_dLoadValue[1], 2.5);
    EXPECT_DOUBLE_EQ(loaded.pGetAuxData()->m_SteelBeamPlate.m_dAdjust, 3.5);
    EXPECT_DOUBLE_EQ(loaded.pGetAuxData()->m_RimJoist.m_dDepth, 300.0);
    EXPECT_EQ(loaded.nGetViewMask(), 7);
    EXPECT_EQ(loaded.m_bHasWallPnt, 1);
    ASSERT_EQ(loaded.m_adInterNogginDist.GetSize(), 2);
    EXPECT_DOUBLE_EQ(loaded.m_adInterNogginDist[1], 1220.0);

    // What was read stores byte for byte as it was written.
    loaded.m_pEndObject[0] = &carrier;
    loaded.pGetAuxData()->m_pCutPartner.vSet(1, &carrier);
    std::vector<BYTE> aAgain = aStore(loaded, 589);
    // With equal sizes asserted first, the loop can index both vectors by the same counter.
    // Comparing byte by byte names the first place that differs.
    ASSERT_EQ(aAgain.size(), aBytes.size());
    for (size_t i = 0; i < aBytes.size(); ++i)
        ASSERT_EQ(aAgain[i], aBytes[i]) << "at byte " << i;
}

// Only the success of each load is checked here, not the values, since an older format may not
// hold all that vFill sets.
TEST_F(TrussStoreFixture, EveryOlderWritableFormatReadsBackInStep)
{
    CRTruss truss;
    vFill(truss);
    // The list has pairs of neighbours such as 341 and 342 or 367 and 368. A new field has to be
    // written and read under the same format condition; if the two sides disagree, everything
    // after it is read from the wrong place.
    for (short nFormat : {272, 297, 320, 341, 342, 345, 367, 368, 403, 404, 480, 481, 484, 553, 584, 585, 587})
    {
        SCOPED_TRACE(nFormat);
        // A new truss for each format, so nothing from an earlier pass is left in it. The trace
        // names the format on failure, and the loop goes on to the others.
        CRTruss loaded;
        EXPECT_TRUE(bLoad(loaded, nFormat, aStore(truss, nFormat)));
    }
}

// At 320 a plank's 90 comes back as -90, because the sign is turned on storing and not turned back
// on loading. At 321 it comes back as 90. Changing only one side of this would alter the result
// for the older format.
TEST_F(TrussStoreFixture, OldPlankRotationIsStoredTurnedAndReadAsStored)
{
    CRTruss plank;
    plank.m_Type = CRTrussType(3, 0);
    plank.m_dRotation = 90.0;
    CRTruss loaded;
    ASSERT_TRUE(bLoad(loaded, 320, aStore(plank, 320)));
    EXPECT_DOUBLE_EQ(loaded.m_dRotation, -90.0);
    // The same truss is loaded again and still holds -90, so the 90 below can only come from this
    // record.
    ASSERT_TRUE(bLoad(loaded, 321, aStore(plank, 321)));
    EXPECT_DOUBLE_EQ(loaded.m_dRotation, 90.0);
}

// Format 297 gives 0 for a stored state 2 but keeps state 1, so the change concerns one state and
// not the whole field. From 298 on, state 2 is kept.
TEST_F(TrussStoreFixture, BeforeFormat298AFixedEndLoadsFree)
{
    CRTruss truss;
    truss.m_nEndState[0] = 2;
    truss.m_nEndState[1] = 1;
    CRTruss loaded;
    ASSERT_TRUE(bLoad(loaded, 297, aStore(truss, 297)));
    EXPECT_EQ(loaded.m_nEndState[0], 0);
    EXPECT_EQ(loaded.m_nEndState[1], 1);
    // The first load left 0 at this end, so reading 2 now shows that the value came from the
    // second record.
    ASSERT_TRUE(bLoad(loaded, 298, aStore(truss, 298)));
    EXPECT_EQ(loaded.m_nEndState[0], 2);
}

TEST_F(TrussStoreFixture, OldFormatFillsTheValuesItDoesNotHold)
{
    CRCommon& common = *m_doc.pGetCommon();
    common.vSetInt(213, 1);
    // Differs from the 72.5 and 73.5 that vFill gives the two ends. The single project value must
    // therefore appear at both ends of the loaded truss.
    common.vSetReal(72, 7.5);
    CRTruss other;
    // The loaded truss must get 41, one above the id of the only truss in the list. The filled
    // truss has 4711 but is never added, so its id plays no part.
    other.m_nUniqueId = 40;
    m_doc.pGetTrussAr()->Add(&other);
    CRTruss truss;
    vFill(truss);
    CRTruss loaded;
    // Set to something else beforehand, so the -1 expected below proves that the load resets the
    // value and does not merely leave it alone.
    loaded.m_nStoredChamfer = 5;
    ASSERT_TRUE(bLoad(loaded, 272, aStore(truss, 272)));
    EXPECT_EQ(loaded.m_nUniqueId, 41);
    // The filled truss has 1.25 here and 8 in the next check; the -1 in both shows that neither
    // was taken from the old record.
    EXPECT_DOUBLE_EQ(loaded.m_dIntJoist, -1.0);
    EXPECT_EQ(loaded.m_nSetting212, -1);
    EXPECT_EQ(loaded.m_bSetting213, 1);
    EXPECT_DOUBLE_EQ(loaded.m_dSetting72[0], 7.5);
    EXPECT_DOUBLE_EQ(loaded.m_dSetting72[1], 7.5);
    EXPECT_EQ(loaded.m_nRaiseSup[0], 0);
    EXPECT_EQ(loaded.m_nStoredChamfer, -1);
    EXPECT_EQ(loaded.m_nCompareValue, 0);
    EXPECT_EQ(loaded.m_bHasWallPnt, 0);
    EXPECT_EQ(loaded.m_aNoggingStations.GetSize(), 0);
    // No design-code file: the building type is not known.
    EXPECT_EQ(loaded.m_nBuildingType, -1);
    // Without project flag 2 only end detail 2 keeps its end value.
    EXPECT_DOUBLE_EQ(loaded.m_dEndValue[0], 0.0);
    EXPECT_EQ(loaded.m_bAllowCutOff, 0);
}

// The same truss is stored twice with only the setting changed, so the difference in size is the
// load value alone: 8 bytes, one double.
TEST_F(TrussStoreFixture, LoadCcIsInTheRecordOnlyUnderProjectSetting100)
{
    CRCommon& common = *m_doc.pGetCommon();
    CRTruss truss;
    truss.m_dLoadCC = 600.0;
    common.vSetInt(100, 0);
    const size_t nWithout = aStore(truss, 589).size();
    common.vSetInt(100, 1);
    std::vector<BYTE> aWith = aStore(truss, 589);
    EXPECT_EQ(aWith.size(), nWithout + 8);
    CRTruss loaded;
    // The setting is still 1 here. Reader and writer depend on it alike, so a record has to be
    // loaded under the setting it was stored with.
    ASSERT_TRUE(bLoad(loaded, 589, aWith));
    EXPECT_DOUBLE_EQ(loaded.m_dLoadCC, 600.0);
}

TEST_F(TrussStoreFixture, StoredVersion588StillHoldsTheSecondLimit)
{
    CRTruss truss;
    // The flag has to be 1 so that its byte can be recognised by value when the two forms are
    // compared.
    truss.m_bGirderFixing = 1;
    truss.m_nInstantaneousLimit[1] = 360;
    // A file saved as 588 and read as 584 holds the second limit but not
    // the girder-fixing byte of 585: the 587 form without that byte.
    const std::vector<BYTE> a584 = aStore(truss, 584);
    std::vector<BYTE> a588 = aStore(truss, 587);
    // Finds the first byte at which the forms part, which is where the newer one has the
    // girder-fixing flag. If the older form were a plain beginning of the newer, the search would
    // stop at its size.
    size_t nAt = 0;
    while (nAt < a584.size() && a584[nAt] == a588[nAt])
        ++nAt;
    // Guards against removing the wrong byte. Had the forms parted at the second limit instead,
    // its low byte would be 104, since 360 is 256 + 104.
    ASSERT_EQ(a588[nAt], 1);
    a588.erase(a588.begin() + (std::ptrdiff_t)nAt);
    // The archive is read as 584, and this stored version is what tells the reader that the second
    // limit is there all the same. It is set after both stores and just before the load that needs
    // it.
    m_doc.m_nFormatRead = 588;
    CRTruss loaded;
    ASSERT_TRUE(bLoad(loaded, 584, a588));
    EXPECT_EQ(loaded.m_nInstantaneousLimit[1], 360);
    // The byte was removed, so the flag must not pick up a neighbouring value; the loaded truss
    // keeps 0.
    EXPECT_EQ(loaded.m_bGirderFixing, 0);
}

TEST_F(TrussStoreFixture, ReadingPastTheEndRaisesTheArchiveException)
{
    CRTruss truss;
    std::vector<BYTE> aBytes = aStore(truss, 589);
    // The first half stays intact, so the load starts normally and runs out of bytes midway
    // through the record. It must then raise an exception instead of returning a half-filled
    // truss.
    aBytes.resize(aBytes.size() / 2);
    CRTruss loaded;
    EXPECT_AFX_THROW(bLoad(loaded, 589, aBytes), CException);
}

// Reversing swaps the values of the two ends and turns the sign of those that depend on direction.
// Doing it twice must undo both, which the stored bytes show even for values without a check of
// their own.
TEST_F(TrussStoreFixture, ReversingTwiceGivesBackEveryStoredValue)
{
    m_doc.vSetProjectFlag(2);
    CRTruss truss;
    m_doc.pGetTrussAr()->Add(&truss);
    vFill(truss);
    // Ends told apart, so a swap that is not undone shows.
    truss.m_nRefLine = 0;
    truss.m_nDormerType[0] = 2;
    truss.m_bEndOption[1] = 1;
    truss.m_nEndState[1] = 0;
    // The plan outline and the gable restraints are made anew from the
    // layout at every update.
    const auto aStored = [&] {
        truss.m_aPlanOutline.RemoveAll();
        truss.m_aBlockingStations.RemoveAll();
        truss.m_aNoggingStations.RemoveAll();
        truss.m_aStrapStations.RemoveAll();
        truss.m_aBracePnts.RemoveAll();
        truss.m_bHasWallPnt = 0;
        return aStore(truss, 589);
    };
    const std::vector<BYTE> aBefore = aStored();
    truss.vReverse();
    EXPECT_EQ(truss.m_nRefLine, 2);
    // Offset and rotation change sign, 12.5 to -12.5 and 45 to -45, while the end heights 2400 and
    // 2600 change places.
    EXPECT_DOUBLE_EQ(truss.m_dSideOffset, -12.5);
    EXPECT_DOUBLE_EQ(truss.m_dRotation, -45.0);
    EXPECT_EQ(truss.m_nDormerType[1], 2);
    EXPECT_EQ(truss.m_bEndOption[0], 1);
    EXPECT_DOUBLE_EQ(truss.m_dEndHeight[0], 2600.0);
    EXPECT_EQ(truss.m_bEndFollowsLine[0], 200);
    // A single reversal has to show in the bytes, otherwise the last comparison would also hold
    // for a reversal that did nothing.
    EXPECT_NE(aStored(), aBefore);
    truss.vReverse();
    EXPECT_EQ(aStored(), aBefore);
}

// What the copy is meant to keep for itself is first checked and then made equal, so that the
// final byte comparison covers all the other stored values at once.
TEST_F(TrussStoreFixture, ACopyOfTheTrusssPropertiesStoresAsTheTrussItselfButForItsIdAndOutline)
{
    CRTruss carrier;
    CRTruss truss;
    vFillLinked(truss, carrier);
    // A fixed end carries no link code.
    truss.m_nEndCode[1] = 0;
    // Loose timber 16 passes its load-transfer flags on too.
    truss.m_Type = CRTrussType(5, 16);
    truss.vSetLayer(3);
    // Made with the document but not added to its list; the list holds the carrier and the source
    // truss only.
    CRTruss copy(&m_doc, 0);
    truss.vCopyPropertiesTo(&copy);
    EXPECT_NE(copy.m_nUniqueId, truss.m_nUniqueId) << "the copy keeps an id of its own";
    EXPECT_EQ(copy.m_aPlanOutline.GetSize(), 0) << "the outline is the copy's own";
    // Id and outline are taken over only after the checks above, which would be meaningless once
    // they were equal.
    copy.m_nUniqueId = truss.m_nUniqueId;
    copy.m_aPlanOutline.Copy(truss.m_aPlanOutline);
    // The gable restraints, the metal-work points and the infill sections
    // belong to the copy's own place.
    for (CRTruss* p : {&truss, &copy})
    {
        p->m_aMetalWorkPnts.RemoveAll();
        p->m_aMetalWorkEndPnts.RemoveAll();
        p->m_aStoredInfill.RemoveAll();
        p->m_aBlockingStations.RemoveAll();
        p->m_aNoggingStations.RemoveAll();
        p->m_aStrapStations.RemoveAll();
        p->m_aBracePnts.RemoveAll();
        p->m_bHasWallPnt = 0;
        p->m_WallPnt = CGPoint();
    }
    EXPECT_EQ(aStore(copy, 589), aStore(truss, 589));
    // The list is emptied while the trusses it points to still exist.
    m_doc.pGetTrussAr()->RemoveAll();
}

// A truss made while a project is active starts with the project's load,
// bracing and timber-size records, as a truss made with the built-in records
// and given the project's afterwards does: the same stored records, no extra
// texts, and the own-values flags of new records.
TEST_F(TrussStoreFixture, ANewTrussStartsWithTheProjectsRecordsAsTakingThemAfterwardsGives)
{
    CRDimensions& dims = *m_doc.pGetDimensions();
    // The extra text is there to be left behind: a truss made in this project must show an empty
    // text for entry 60.
    dims.vAddEntry(60, 7, 195, "C24", 1, 220, "own extra");
    dims.vSetGrade(3, "C16");
    dims.vSetText(4, "S355");
    dims.vSetDim(5, 97);
    dims.m_bActive = 0;
    dims.m_bGradeActive = dims.m_bLockActive = dims.m_bMaxDimActive = 1;
    // The project's own-values flags are 0 in all four records, so the 1 expected in the new truss
    // shows that the flag is set anew and not copied.
    dims.m_bOwnValues = 0;
    CRDeadLoad& dead = *m_doc.pGetDeadLoad();
    dead.vAddItem(9, 2, 123.0, 1.35);
    dead.vSetLoad(1, 810.0);
    dead.m_bActive = 0;
    dead.m_bOwnValues = 0;
    CRLiveLoad& live = *m_doc.pGetLiveLoad();
    live.vSetLoad(2, 450.0);
    live.vSetActive(3, true);
    live.m_bFormerActive = 1;
    live.m_bOwnValues = 0;
    CRBracing& bracing = *m_doc.pGetBracing();
    bracing.vAddItem(8, 9, 1, 2, 650.0, 1);
    bracing.m_bActive = 0;
    bracing.m_bOwnValues = 0;

    // Stores the four records and then the truss into one vector, so one comparison covers them
    // all. The order matters only in being the same for both trusses.
    const auto aRecords = [&](CRTruss& t) {
        return aStoreInDoc(m_doc, 589, [&](CArchive& ar) {
            t.m_DeadLoad.Serialize(ar);
            t.m_LiveLoad.Serialize(ar);
            t.m_Bracing.Serialize(ar);
            t.m_Dimensions.Serialize(ar);
            t.Serialize(ar);
        });
    };
    // This has to come after all the changes to the project's records, since the truss takes them
    // over when it is made.
    CRTruss made;
    // The other road: the built-in records, then the project's given.
    CRTruss taken;
    // This truss also began with the project's records, so they are replaced here to give the
    // second road a start without them.
    taken.m_DeadLoad = CRDeadLoad();
    taken.m_LiveLoad = CRLiveLoad();
    taken.m_Bracing = CRBracing();
    taken.m_Dimensions = CRDimensions();
    const std::vector<BYTE> aBuiltIn = aRecords(taken);
    taken.vApplyDocumentDefaults(&m_doc, true);
    const std::vector<BYTE> aMade = aRecords(made);
    // Shows that the project's changes reach the stored bytes at all. Without that, the equality
    // below would hold even if neither road took them over.
    EXPECT_NE(aMade, aBuiltIn);
    EXPECT_EQ(aMade, aRecords(taken));
    EXPECT_EQ(made.m_Dimensions.nGetCount(), dims.nGetCount());
    EXPECT_STREQ(made.m_Dimensions.GetExtraText(60), "");
    EXPECT_EQ(made.m_Dimensions.m_bOwnValues, 1);
    EXPECT_EQ(made.m_DeadLoad.m_bOwnValues, 1);
    EXPECT_EQ(made.m_LiveLoad.m_bOwnValues, 1);
    // Compared with the other truss and not with a fixed number, so this asks only that both roads
    // agree.
    EXPECT_EQ(made.m_LiveLoad.m_bFormerActive, taken.m_LiveLoad.m_bFormerActive);
    EXPECT_EQ(made.m_Bracing.m_bOwnValues, 1);
}
