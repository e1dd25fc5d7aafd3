-- Rank counts without counting every row above a player: the players of a (room, day) or a
-- month per bucket, bucket = whole part of the square root of the total, kept by triggers on
-- the score tables. A rank adds up the buckets above the player's and counts only within its
-- own bucket. The bucket classes are the server's classes (closed like the others); their rows
-- are written here only. A new bucket row gets a fresh object id: with the bucket's key as its
-- id, two first rows of one bucket stored at once collide on the primary key, which ON CONFLICT
-- on the bucket's key does not arbitrate, and the score row that opened the bucket is refused.
-- Rows of older versions keep their key as id.
CREATE UNIQUE INDEX IF NOT EXISTS "DailyRankBucket_key" ON "DailyRankBucket" (room, day, bucket);
CREATE UNIQUE INDEX IF NOT EXISTS "MonthlyRankBucket_key" ON "MonthlyRankBucket" (month, bucket);

CREATE OR REPLACE FUNCTION scorvia_daily_bucket(r double precision, d double precision, total double precision,
                                                delta integer) RETURNS void LANGUAGE sql AS $$
  INSERT INTO "DailyRankBucket" ("objectId", "createdAt", "updatedAt", room, day, bucket, players)
  VALUES ('d:' || gen_random_uuid(), now(), now(), r, d, floor(sqrt(total)), delta)
  ON CONFLICT (room, day, bucket) DO UPDATE SET players = "DailyRankBucket".players + delta
$$;

CREATE OR REPLACE FUNCTION scorvia_monthly_bucket(m double precision, total double precision, delta integer)
  RETURNS void LANGUAGE sql AS $$
  INSERT INTO "MonthlyRankBucket" ("objectId", "createdAt", "updatedAt", month, bucket, players)
  VALUES ('m:' || gen_random_uuid(), now(), now(), m, floor(sqrt(total)), delta)
  ON CONFLICT (month, bucket) DO UPDATE SET players = "MonthlyRankBucket".players + delta
$$;

CREATE OR REPLACE FUNCTION scorvia_daily_buckets() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'UPDATE' AND OLD.room = NEW.room AND OLD.day = NEW.day
     AND floor(sqrt(OLD.total)) = floor(sqrt(NEW.total)) THEN
    RETURN NULL;  -- the same bucket
  END IF;
  IF TG_OP IN ('UPDATE', 'DELETE') AND OLD.total IS NOT NULL THEN
    PERFORM scorvia_daily_bucket(OLD.room, OLD.day, OLD.total, -1);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') AND NEW.total IS NOT NULL THEN
    PERFORM scorvia_daily_bucket(NEW.room, NEW.day, NEW.total, 1);
  END IF;
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION scorvia_monthly_buckets() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'UPDATE' AND OLD.month = NEW.month AND floor(sqrt(OLD.total)) = floor(sqrt(NEW.total)) THEN
    RETURN NULL;  -- the same bucket
  END IF;
  IF TG_OP IN ('UPDATE', 'DELETE') AND OLD.total IS NOT NULL THEN
    PERFORM scorvia_monthly_bucket(OLD.month, OLD.total, -1);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') AND NEW.total IS NOT NULL THEN
    PERFORM scorvia_monthly_bucket(NEW.month, NEW.total, 1);
  END IF;
  RETURN NULL;
END $$;

-- The buckets of the rows there are, counted afresh (a bulk load with triggers off calls it too).
CREATE OR REPLACE FUNCTION scorvia_rebuild_rank_buckets() RETURNS void LANGUAGE sql AS $$
  DELETE FROM "DailyRankBucket";
  DELETE FROM "MonthlyRankBucket";
  INSERT INTO "DailyRankBucket" ("objectId", "createdAt", "updatedAt", room, day, bucket, players)
    SELECT 'd:' || room || ':' || day || ':' || floor(sqrt(total)), now(), now(), room, day, floor(sqrt(total)), count(*)
    FROM "DailyScore" WHERE total IS NOT NULL GROUP BY room, day, floor(sqrt(total));
  INSERT INTO "MonthlyRankBucket" ("objectId", "createdAt", "updatedAt", month, bucket, players)
    SELECT 'm:' || month || ':' || floor(sqrt(total)), now(), now(), month, floor(sqrt(total)), count(*)
    FROM "MonthlyScore" WHERE total IS NOT NULL GROUP BY month, floor(sqrt(total));
$$;

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = 'DailyScore_buckets') THEN
    -- Buckets of the rows already there, then the triggers, in one transaction.
    PERFORM scorvia_rebuild_rank_buckets();
    CREATE TRIGGER "DailyScore_buckets" AFTER INSERT OR DELETE OR UPDATE OF room, day, total ON "DailyScore"
      FOR EACH ROW EXECUTE FUNCTION scorvia_daily_buckets();
    CREATE TRIGGER "MonthlyScore_buckets" AFTER INSERT OR DELETE OR UPDATE OF month, total ON "MonthlyScore"
      FOR EACH ROW EXECUTE FUNCTION scorvia_monthly_buckets();
  END IF;
END $$;
