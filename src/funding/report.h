// The needs and funds report with the annual GAP.
#pragma once

void need();
void fund();
void fundin();
