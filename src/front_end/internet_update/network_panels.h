// The network connection page on the screen, and what has been typed into it.
#pragma once

#include "front_end/internet_update/update_link.h"
#include "resources/pages/network_page.h"

// Makes the page afresh, with empty fields.
void BuildNetworkConnectionPage();

// Shows the page with this one panel.
void ShowNetworkPanel(NodeId panel, NodeId focus);

void ShowNetworkMessage(uint16_t title_id, uint16_t text_id);
void ShowDownloadOffer(const std::u16string& file_name);
void ShowDownloadingNotice();

// Takes over what the shown panel's fields hold, as Enter in each would.
void CommitTypedLinkSettings();
const LinkSettings& TypedLinkSettings();
void ForgetTypedPassword();
