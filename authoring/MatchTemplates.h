// MatchTemplates: the objects that the match copies at run time: the stand, a player's label, a
// cell of the score sheet, and the text and the sparks of the five-of-a-kind celebration.
#pragma once

#include "platform/Template.h"

// Placed by the controller with its origin at height -0.45; a kept die, its centre at 0.2, rests
// on its top. Takes no taps, and lights up while a die rests on it.
Template StandTemplate();
// A world label in the style of a player waiting for the turn.
Template ScoreLabelTemplate();
// A rectangle of the sheet with its background, an icon (its second image) and a label.
Template ScoreBoxTemplate();
// Copied at the origin, so what each one shows is placed over the table.
Template QuinboTextFxTemplate();
Template QuinboParticlesFxTemplate();
