// Projection of every fund to retirement and its level payout.
#pragma once

void recalc();
void anncalc();
