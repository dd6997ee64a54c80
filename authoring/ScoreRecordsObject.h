// ScoreRecordsObject: the object named "DataManager" that every scene begins with: the score
// records, kept across scene loads, and the icons of the score sheet's lines. Whichever scene runs
// first keeps its copy, so every scene authors it the same way.
#pragma once

class DataManager;
class SceneHost;

DataManager& AddScoreRecords(SceneHost& host);
