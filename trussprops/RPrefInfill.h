// The infill page of the truss design settings: the project's defaults for
// loose timber between members (cantilever limits, stubs, cut lengths, hip
// boards) and, per loose-timber type of the catalogue, its thickness and
// sizing rule.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/GSpread.h"
#include "dialogs/RuleCtrl.h"
#include "trussprops/RTrussPref.h"
#include "views/ParsedEdit.h"

class CRPrefInfill : public CRPrefNoApply
{
public:
    CRPrefInfill();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    // The truss mark page was left with one loose-timber width: every type
    // takes it.
    void vTakeLooseTimberWidth();
    void OnOK() override;
    // A restricted project keeps only the grid and the three boxes usable.
    virtual void vApplyRestrictions();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CRTrussPref* pGetPref() const;
    void vFillGrid();

    CParsedEdit m_aEdits[5];
    CGPicture m_aPictures[4];
    CGBmpCombo m_cbType;
    CGPicture m_picCutLength;
    CGBmpCombo m_cbCutLength;
    CGSpread m_grid;
};
