// The members' ST: its regeneration a while after the member last acted, in
// eight-step patterns slowed by weakness and poison; the drains that restart
// the wait (ReducePartyGauges) are offered to the enemies.
#pragma once

// One frame of the member's ST regeneration.
void TickMemberStRegen(int member);
// Marks the ST full since the member's last action when it is.
void MarkGaugeFull(int member);
