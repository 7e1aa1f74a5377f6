// The main frame's XAML toolbars: the full toolbar, whose command groups are
// the items of a pivot strip with the roof and floor groups sharing one
// place, and the minimal toolbar shown while no document is open. Their
// buttons carry "MFCID:" command tags only; the host wires the clicks.
#pragma once

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlPage.h"

namespace QelBrelXamlControls {

class KapXamlToolbar : public CXamlControl, public IKapXamlToolbar
{
public:
    KapXamlToolbar();

    IKvXamlElement* pGetModeStrip() const { return ModeStrip.get(); }
    IKvXamlElement* pGetRoofItem() const { return RoofItem.get(); }
    IKvXamlElement* pGetFloorItem() const { return FloorItem.get(); }
    int nGetModeSlot() const { return ModeSlot; }

    void OnToolbarLoading(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnModeSwitchToggled(bool bShowRoof, IKvXamlElement* pSender);

private:
    CElementRef ModeStrip;
    CElementRef RoofItem;
    CElementRef FloorItem;
    int ModeSlot = -1;
};

class KapMinXamlToolbar : public CXamlControl, public IKapMinXamlToolbar
{
public:
    KapMinXamlToolbar();
};

} // namespace QelBrelXamlControls
