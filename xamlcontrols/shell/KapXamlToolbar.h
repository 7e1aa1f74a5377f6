// The main frame's XAML toolbars: the full toolbar, whose command groups are
// the items of a pivot strip with the roof and floor groups sharing one
// place, and the minimal toolbar shown while no document is open. Their
// buttons carry "MFCID:" command tags only; the host wires the clicks.
#pragma once

#include "xamlcontrols/XamlPage.h"

namespace QelBrelXamlControls {

class KapXamlToolbar : public CXamlControl
{
public:
    KapXamlToolbar();

    IKvXamlElement* pGetModeStrip() const { return m_modeStrip.get(); }
    IKvXamlElement* pGetRoofItem() const { return m_roofItem.get(); }
    IKvXamlElement* pGetFloorItem() const { return m_floorItem.get(); }
    int nGetModeSlot() const { return m_nModeSlot; }

    void OnToolbarLoading(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnModeSwitchToggled(bool bShowRoof, IKvXamlElement* pSender);

private:
    CElementRef m_modeStrip;
    CElementRef m_roofItem;
    CElementRef m_floorItem;
    int m_nModeSlot = -1;
};

class KapMinXamlToolbar : public CXamlControl
{
public:
    KapMinXamlToolbar();
};

} // namespace QelBrelXamlControls
