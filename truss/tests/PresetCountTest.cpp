/*
 * Checks that a preset's item count sums the hardware of the forced document's spandrel trusses,
 * passing over other trusses and null entries.
 */
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "runtime/Presets.h"
#include "truss/Truss.h"

TEST(PresetCount, SumsTheProductsOfTheSpandrelsOfTheActiveDocument)
{
    // No document is forced yet, and the count must still come out as 0.
    EXPECT_EQ(nCountPresetItems(pGetCeilingStrapPreset()), 0);
    CKapDoc doc;
    vSetForcedDoc(&doc);
    CRTruss spandrel(&doc, nGetFlatTypeIndex(7, 0)), supporting(&doc, nGetFlatTypeIndex(7, 1)),
        main(&doc, nGetFlatTypeIndex(0, 0));
    spandrel.m_aStrapStations.Add(100.0);
    spandrel.m_aStrapStations.Add(1300.0);
    spandrel.m_aBracePnts.Add(CGPoint(1.0, 2.0, 3.0));
    supporting.m_aStrapStations.Add(500.0);
    supporting.m_aNoggingStations.Add(800.0);
    // Not a spandrel: its hardware is not counted.
    main.m_aStrapStations.Add(10.0);
    main.m_aBracePnts.Add(CGPoint());
    for (CRTruss* p : {&spandrel, &supporting, &main})
        doc.pGetTrussAr()->Add(p);
    doc.pGetTrussAr()->Add(nullptr);

    // Two stations of spandrel plus one of supporting; counting main as well would give 4.
    EXPECT_EQ(nCountPresetItems(pGetCeilingStrapPreset()), 3);
    EXPECT_EQ(nCountPresetItems(pGetFixingPresetA()), 1);
    EXPECT_EQ(nCountPresetItems(pGetFixingPresetC()), 1);
    EXPECT_EQ(pGetCeilingStrapPreset()->pfnCount, &CRTruss::nGetCeilingStrapCount);
    // The list points at trusses on the stack, which are destroyed before doc, so it is emptied
    // first.
    doc.pGetTrussAr()->RemoveAll();
    vSetForcedDoc(nullptr);
}
