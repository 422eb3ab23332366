#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads an iCalendar file with python3-icalendar and prints, per event, its
date and summary separated by a tab; the description of the first event
follows on a line of its own after a blank line. Exits non-zero when the file
breaks a rule that a calendar application relies on."""
import datetime
import sys

from icalendar import Calendar

data = open(sys.argv[1], 'rb').read()
lines = data.split(b'\r\n')
assert lines[-1] == b'', 'the file ends with CRLF'
for line in lines[:-1]:
    assert b'\n' not in line and b'\r' not in line, 'every line ends with CRLF: %r' % line
    assert len(line) <= 75, 'folded at 75 octets: %r' % line
    line.decode('utf-8')  # each folded piece is whole UTF-8

calendar = Calendar.from_ical(data)
assert str(calendar['VERSION']) == '2.0'
assert str(calendar['PRODID'])
uids = set()
description = None
for event in calendar.walk('VEVENT'):
    uid = str(event['UID'])
    assert uid not in uids, 'UIDs differ'
    uids.add(uid)
    stamp = event['DTSTAMP'].dt
    assert isinstance(stamp, datetime.datetime) and stamp.tzinfo is not None, 'DTSTAMP in UTC'
    start = event['DTSTART'].dt
    assert type(start) is datetime.date, 'all-day events'
    assert event['DTEND'].dt == start + datetime.timedelta(days=1)
    if description is None:
        description = str(event.get('DESCRIPTION', ''))
    print('%s\t%s' % (start.isoformat(), event['SUMMARY']))
print()
print((description or '').replace('\n', '|'))
