// The common spacing of runs of trusses: the most frequent centre distance,
// classes within 1 of their first value, the earlier class on a tie, and the
// project's default spacing without a run.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "designlink/TrussSpacing.h"
#include "project/RCommon.h"
#include "truss/Truss.h"

TEST(TrussSpacing, MostFrequentCentreDistance)
{
    CKapDoc doc;
    doc.pGetCommon()->vSetReal(9, 450.0);
    struct Case
    {
        const char* pszName;
        std::vector<double> adX;
        double dSpacing;
    };
    for (const Case& c : {Case{"even run", {0, 600, 1200, 1800}, 600.0},
                          Case{"one wider bay", {0, 600, 1200, 2400}, 600.0},
                          Case{"tie keeps the first bay in the run's order", {1800, 0, 600}, 600.0},
                          Case{"close values share the first one's class", {0, 600, 1200.8, 2400}, 600.0},
                          Case{"a single truss gives the default", {0}, 450.0}})
    {
        SCOPED_TRACE(c.pszName);
        std::vector<std::unique_ptr<CRTruss>> aOwned;
        CRTrussAr aRun;
        for (double x : c.adX)
        {
            auto p = std::make_unique<CRTruss>();
            p->m_dWidth = 45.0;
            p->m_nRefLine = 0;
            p->m_Pnt[0] = CGPoint(x, 0.0);
            p->m_Pnt[1] = CGPoint(x, 5000.0);
            aRun.Add(p.get());
            aOwned.push_back(std::move(p));
        }
        EXPECT_NEAR(dGetCommonSpacingOfTrusses(&doc, aRun), c.dSpacing, 1e-9);
    }
}
