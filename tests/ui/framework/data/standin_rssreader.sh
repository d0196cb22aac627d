#!/bin/sh
# Stand-in for the news feed reader program: BOEDIX_RSS_GEDRAG picks what it
# does; BOEDIX_RSS_FIXTURE names the feed file it writes.
case "$BOEDIX_RSS_GEDRAG" in
  hangt) exec sleep 30 ;;
  rommel) printf 'rommel \001\002 geen xml <<<' ;;
  stderr) cat "$BOEDIX_RSS_FIXTURE" >&2 ;;
  x) printf 'x'; cat "$BOEDIX_RSS_FIXTURE" ;;
  *) cat "$BOEDIX_RSS_FIXTURE" ;;
esac
