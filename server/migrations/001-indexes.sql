-- Unique and rank indexes of the contest's classes. The server creates only primary keys;
-- this runs after the first instance has created the classes, and again harmlessly.
CREATE UNIQUE INDEX IF NOT EXISTS "DailyScore_unique" ON "DailyScore" ("userId", "room", "day");
CREATE INDEX IF NOT EXISTS "DailyScore_rank" ON "DailyScore" ("room", "day", "total" DESC, "userId");
CREATE UNIQUE INDEX IF NOT EXISTS "MonthlyScore_unique" ON "MonthlyScore" ("userId", "month");
CREATE INDEX IF NOT EXISTS "MonthlyScore_rank" ON "MonthlyScore" ("month", "total" DESC, "userId");
CREATE UNIQUE INDEX IF NOT EXISTS "Winner_unique" ON "Winner" ("period", "number", "room", "position");
CREATE INDEX IF NOT EXISTS "Player_rivals" ON "Player" ("isRival", "room");
